#pragma once
// Localization: the current interface language, by name.

#include <string>

namespace lb {

/// The localization library's language state. Names are "English", "Korean", ...
class Localization {
public:
    virtual ~Localization() = default;
    virtual std::string CurrentLanguage() const = 0;
    virtual void SetCurrentLanguage(const std::string& name) = 0;
    /// The device's system language under the same names ("Unknown" when it has none).
    virtual std::string SystemLanguage() const = 0;
};

}  // namespace lb
