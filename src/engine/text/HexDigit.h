#pragma once
// HexDigit: the value of one hexadecimal digit, for colour codes and text escapes.

namespace lb {

/// The value of the hexadecimal digit `c` (either case), or -1 when it is not one.
constexpr int HexDigitValue(char32_t c) {
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a') + 10;
    if (c >= 'A' && c <= 'F')
        return int(c - 'A') + 10;
    return -1;
}

}  // namespace lb
