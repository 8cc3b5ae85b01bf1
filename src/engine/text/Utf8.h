#pragma once
// Utf8: decoding and encoding of UTF-8 code points, shared by text layout and the text codecs.

#include <cstddef>
#include <string>
#include <string_view>

namespace lb {

/// What an ill-formed UTF-8 sequence decodes as (U+FFFD).
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes the code point at `pos` (< s.size()) and advances `pos` past it. An ill-formed
/// sequence decodes as one U+FFFD per maximal subpart (the longest prefix of a well-formed
/// sequence, at least one byte), as Unicode recommends, so decoding never stalls.
char32_t DecodeUtf8(std::string_view s, size_t& pos);

/// Appends the UTF-8 form of `cp` to `out`.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace lb
