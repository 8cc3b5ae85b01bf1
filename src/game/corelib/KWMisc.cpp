#include "game/corelib/KWMisc.h"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "game/corelib/Base64.h"
#include "game/corelib/CorelibErrors.h"
#include "game/corelib/DeviceLocale.h"
#include "game/corelib/KilnworksSettings.h"
#include "game/corelib/Utf16.h"

namespace lb {

namespace {

int HexValue(char16_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsAsciiAlnum(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// At least two digits, the sign in front of the padding ("-05"), as "D2" formats.
std::string D2(int64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld",
                  static_cast<long long>(v < 0 ? -v : v));
    return buf;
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
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::vector<uint8_t> KWMisc::hex2Byte(std::string_view hex) {
    if (hex.size() % 2 != 0)
        throw FormatError("hex text has an odd number of characters");
    std::vector<uint8_t> out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexValue(char16_t(uint8_t(hex[i]))),
                  lo = HexValue(char16_t(uint8_t(hex[i + 1])));
        if (hi < 0 || lo < 0)
            throw FormatError("hex text holds a character that is not a hexadecimal digit");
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
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        // A match: a backslash, "u" and exactly four ASCII letters or digits.
        if (in[i] == u'\\' && i + 5 < in.size() && in[i + 1] == u'u' && IsAsciiAlnum(in[i + 2]) &&
            IsAsciiAlnum(in[i + 3]) && IsAsciiAlnum(in[i + 4]) && IsAsciiAlnum(in[i + 5])) {
            unsigned code = 0;
            for (size_t k = i + 2; k < i + 6; ++k) {
                const int v = HexValue(in[k]);
                if (v < 0)
                    throw FormatError(
                        "escape \\u holds a character that is not a hexadecimal digit");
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

std::string KWMisc::GetOrdinalSuffix(int num) {
    if (num < 0)
        return "";
    switch (num % 100) {
        case 11:
        case 12:
        case 13:
            return "th";
    }
    switch (num % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
    }
    return "th";
}

std::string KWMisc::ToOrdinal(int num) {
    return std::to_string(num) + GetOrdinalSuffix(num);
}

std::string KWMisc::ToTimeString(int ss) {
    const int64_t s = ss;
    return D2(s / 3600) + ":" + D2((s % 3600) / 60) + ":" + D2(s % 60);
}

std::string KWMisc::ToNumberString(int num) {
    const DeviceLocale locale = CurrentDeviceLocale();
    return ToNumberString(num, GroupSeparatorFor(locale.language, locale.country));
}

std::string KWMisc::ToNumberString(int num, std::string_view groupSeparator) {
    const int64_t v = num;
    const std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out = v < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += groupSeparator;
        out += digits[i];
    }
    return out;
}

std::string_view KWMisc::GroupSeparatorFor(std::string_view language, std::string_view country) {
    // Separators of the common locales ("#,##0" in each); others use ",".
    if (language == "de" && (country == "CH" || country == "LI"))
        return "'";
    if (language == "fr" && country == "CH")
        return "\xE2\x80\xAF";  // narrow no-break space
    for (std::string_view dot :
         {"de", "es", "it", "nl", "pt", "id", "tr", "da", "el", "vi", "ro", "hr", "sl", "sr"})
        if (language == dot)
            return language == "es" && (country == "MX" || country == "US") ? "," : ".";
    if (language == "pt" && country == "PT")
        return "\xC2\xA0";
    for (std::string_view nbsp :
         {"fr", "ru", "uk", "pl", "cs", "sk", "sv", "fi", "nb", "no", "hu", "bg", "lt", "lv", "et"})
        if (language == nbsp)
            return language == "fr" ? "\xE2\x80\xAF" : "\xC2\xA0";
    return ",";
}

bool KWMisc::IsLatinString(std::string_view str) {
    for (char16_t u : utf::Utf8ToUtf16(str))
        if (u >= 128)
            return false;
    return true;
}

int KWMisc::SafeRandom() {
    auto gen = NewStandardGenerator();
    const int a = NextNonNegative(gen), b = NextNonNegative(gen), c = NextNonNegative(gen);
    if (a != b)
        return c % 1000000;
    // Two equal draws hint at a degenerate generator: mix in the wall clock's millisecond.
    const int d = NextNonNegative(gen);
    const double now =
        Engine::Exists()
            ? Engine::Get().device().NowUnixTime()
            : std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                  .count();
    const int64_t ms = int64_t(now * 1000) % 1000;
    return int((int64_t(d) + ms) % 1000000);
}

int KWMisc::RandomRange(int min, int max) {
    if (min > max)
        throw ArgumentError("min is greater than max", "min");
    if (min == max)
        return min;
    auto gen = NewStandardGenerator();
    return std::uniform_int_distribution<int>(min, max - 1)(gen);
}

std::string KWMisc::GetFacebookPictureURL(std::string_view userid, FBPictureType type) {
    std::string base = KilnworksSettings::FacebookPictureBaseURL();
    if (base.empty())
        return "";
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    std::string url = base + "/";
    // Only letters, digits, "-" and "_" pass unencoded: no id can add a path or a query.
    for (char ch : userid) {
        const auto c = uint8_t(ch);
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
            c == '-' || c == '_') {
            url += char(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", unsigned(c));
            url += buf;
        }
    }
    url += "/picture?type=";
    url += ToString(type);
    return url;
}

std::string KWMisc::GetFacebookPictureURL(int64_t userid, FBPictureType type) {
    return GetFacebookPictureURL(std::to_string(userid), type);
}

int64_t KWMisc::GetFileSize(const std::filesystem::path& _path) {
    const auto st = std::filesystem::status(_path);  // throws on errors other than "not found"
    if (!std::filesystem::is_regular_file(st))
        return 0;
    return int64_t(std::filesystem::file_size(_path));
}

void KWMisc::RemoveDirecotry(const std::filesystem::path& _path) {
    if (std::filesystem::is_directory(std::filesystem::status(_path)))
        std::filesystem::remove_all(_path);
}

void KWMisc::RemoveFile(const std::filesystem::path& _path) {
    if (std::filesystem::is_regular_file(std::filesystem::status(_path)))
        std::filesystem::remove(_path);
}

bool KWMisc::BetweenInt(int _target, int _min, int _max, bool _includeMin, bool _includeMax) {
    return int64_t(_target) >= int64_t(_min) + (_includeMin ? 0 : 1) &&
           int64_t(_target) <= int64_t(_max) - (_includeMax ? 0 : 1);
}

}  // namespace lb
