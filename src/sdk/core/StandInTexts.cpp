/*
 * Without a lookup the English comes back unchanged; a format is looked up with its placeholders
 * still in it, so inserted values stay untranslated.
 */
#include "sdk/core/StandInTexts.h"

#include "engine/text/FormatText.h"

namespace lb {

std::string StandInTexts::operator()(std::string_view english) const {
    return m_lookup ? m_lookup(english) : std::string(english);
}

std::string StandInTexts::Format(std::string_view format, std::string_view a,
                                 std::string_view b) const {
    return FormatText((*this)(format), a, b);
}

}  // namespace lb
