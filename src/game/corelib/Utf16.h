#pragma once
// Conversions between UTF-8 text and UTF-16 units, for operations defined on UTF-16 units.

#include <string>
#include <string_view>

namespace lb::utf {

/// The UTF-16 units of `text`; each ill-formed UTF-8 sequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

/// The UTF-8 text of `units`; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);

/// `bytes` read as UTF-8, with each ill-formed sequence replaced by U+FFFD (valid UTF-8 out).
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace lb::utf
