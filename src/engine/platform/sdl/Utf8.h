#pragma once
// Utf8: decoding and encoding of UTF-8 code points for text layout.

#include <cstddef>
#include <string>
#include <string_view>

namespace lb::sdl {

/// Decodes the code point at `pos` and advances `pos` past it; malformed bytes decode as
/// U+FFFD one byte at a time so that layout never stalls on bad input.
char32_t DecodeUtf8(std::string_view s, size_t& pos);

/// Appends the UTF-8 form of `cp` to `out`.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace lb::sdl
