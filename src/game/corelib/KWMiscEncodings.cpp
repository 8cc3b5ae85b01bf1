#include "game/corelib/KWMisc.h"

// The text encodings of KWMisc: they need no engine but its text helpers (the fuzz target
// links them alone).

#include <cstdio>

#include "engine/text/HexDigit.h"
#include "game/corelib/Base64.h"
#include "game/corelib/CorelibErrors.h"
#include "game/corelib/Utf16.h"

namespace lb {

namespace {

bool IsAsciiAlnum(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string KWMisc::EncodeBase64(std::string_view text) {
    return base64::Encode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string KWMisc::DecodeBase64(std::string_view text) {
    return ByteToString(base64::Decode(text));
}

std::string KWMisc::ByteToString(std::span<const uint8_t> strByte) {
    return utf::SanitizeUtf8(
        std::string_view(reinterpret_cast<const char*>(strByte.data()), strByte.size()));
}

std::vector<uint8_t> KWMisc::StringToByte(std::string_view str) {
    return std::vector<uint8_t>(str.begin(), str.end());
}

std::string KWMisc::byte2Hex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // The high half comes first: 0xAF gives index 10, "A", then index 15, "F".
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::vector<uint8_t> KWMisc::hex2Byte(std::string_view hex) {
    // Checked before the loop, which reads two characters a step and would otherwise run past the
    // end.
    if (hex.size() % 2 != 0)
        throw FormatError("hex text has an odd number of characters");
    std::vector<uint8_t> out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigitValue(char16_t(uint8_t(hex[i]))),
                  lo = HexDigitValue(char16_t(uint8_t(hex[i + 1])));
        if (hi < 0 || lo < 0)
            throw FormatError("hex text holds a character that is not a hexadecimal digit");
        // "2F" gives hi 2 and lo 15, so 2 << 4 | 15 is 47.
        out.push_back(uint8_t(hi << 4 | lo));
    }
    return out;
}

std::string KWMisc::EncodeNonAsciiCharacters(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char16_t u : utf::Utf8ToUtf16(value)) {
        if (u < 128) {
            out += char(u);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(u));
            out += buf;
        }
    }
    return out;
}

std::string KWMisc::DecodeEncodedNonAsciiCharacters(std::string_view value) {
    const std::u16string in = utf::Utf8ToUtf16(value);
    std::u16string out;
    // Units are collected as UTF-16 and converted only at the end, so two escapes that form a
    // surrogate pair join into one character.
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        // A match: a backslash, "u" and exactly four ASCII letters or digits.
        if (in[i] == u'\\' && i + 5 < in.size() && in[i + 1] == u'u' && IsAsciiAlnum(in[i + 2]) &&
            IsAsciiAlnum(in[i + 3]) && IsAsciiAlnum(in[i + 4]) && IsAsciiAlnum(in[i + 5])) {
            unsigned code = 0;
            for (size_t k = i + 2; k < i + 6; ++k) {
                const int v = HexDigitValue(in[k]);
                if (v < 0)
                    throw FormatError(
                        "escape \\u holds a character that is not a hexadecimal digit");
                // Each digit shifts the earlier ones up by four bits: 00e9 runs through 0, 0, 14
                // and 14 * 16 + 9 = 233.
                code = code << 4 | unsigned(v);
            }
            out += char16_t(code);
            i += 6;
        } else {
            out += in[i++];
        }
    }
    return utf::Utf16ToUtf8(out);
}

bool KWMisc::IsLatinString(std::string_view str) {
    for (char16_t u : utf::Utf8ToUtf16(str))
        if (u >= 128)
            return false;
    return true;
}

}  // namespace lb
