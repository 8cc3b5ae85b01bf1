#pragma once
// StandInTexts: the words of the stand-ins' own screens in the device's language.

#include <functional>
#include <string>
#include <string_view>

namespace lb {

/// Gives each English text of a stand-in's screen its form in the device's language, as the
/// platform's own screens follow the device. The game hands its string tables down
/// (`Sdk::SetTexts`); until then, and for a text without a form, the text stays as written.
class StandInTexts {
public:
    using Lookup = std::function<std::string(std::string_view english)>;

    StandInTexts() = default;
    explicit StandInTexts(Lookup lookup) : m_lookup(std::move(lookup)) {}

    std::string operator()(std::string_view english) const;
    /// `format` in the device's language with each "{0}" replaced by `a` and "{1}" by `b`.
    std::string Format(std::string_view format, std::string_view a, std::string_view b = {}) const;

private:
    Lookup m_lookup;
};

}  // namespace lb
