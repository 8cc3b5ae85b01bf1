#pragma once
// DesktopLocalization: the current language by name, starting from the system language.

#include <string>
#include <vector>

#include "sdk/localization/Localization.h"

namespace lb {

/// Language names are the system-language names ("English", "Korean", "ChineseSimplified").
/// The current language starts as the system language, or "English" when it is unknown.
class DesktopLocalization final : public Localization {
public:
    DesktopLocalization();
    std::string CurrentLanguage() const override { return m_current; }
    /// Unknown names are refused (logged; the language stays).
    void SetCurrentLanguage(const std::string& name) override;
    std::string SystemLanguage() const override;

    /// Every name the library knows.
    static std::vector<std::string> KnownLanguages();

private:
    std::string m_current;
};

}  // namespace lb
