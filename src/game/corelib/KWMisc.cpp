/*
 * Formats numbers and times, draws random integers, builds profile-picture addresses and wraps a
 * few file operations. The functions keep no state of their own: each random call makes a new
 * generator, and the locale and the base address are read when needed. Number formatting works on
 * 64-bit copies of the int arguments, so the lowest int can be negated without overflow.
 */
#include "game/corelib/KWMisc.h"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "game/corelib/CorelibErrors.h"
#include "game/corelib/DeviceLocale.h"
#include "game/corelib/KilnworksSettings.h"

namespace lb {

namespace {

// At least two digits, the sign in front of the padding ("-05"), as "D2" formats.
std::string D2(int64_t v) {
    const std::string digits = std::to_string(v < 0 ? -v : v);
    // The sign is added after padding, so -5 gives "-05" and not "-5", which already has two
    // characters.
    return (v < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

}  // namespace

std::string KWMisc::GetOrdinalSuffix(int num) {
    if (num < 0)
        return "";
    // The teens are tested on the last two digits before the last digit decides: 111 % 100 is 11
    // and gives "th", while 21 falls through to 21 % 10 and gives "st".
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
    // Division and remainder truncate toward zero, so each nonzero part of a negative time carries
    // its own sign: 3661 gives "01:01:01" and -5 gives "00:00:-05".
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
        // A separator goes in wherever a multiple of three digits remains. For 1234567 that is at
        // i = 1 (6 left) and i = 4 (3 left), giving "1,234,567" with a comma. The i > 0 test stops
        // 123456 from starting with one.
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
    if (language == "pt" && country == "PT")
        return "\xC2\xA0";  // before the other "pt" locales, which use "."
    // The country exceptions above must stay ahead of these language lists, or "de" with "CH"
    // would get "." here. Spanish makes its own exception inside the loop.
    for (std::string_view dot :
         {"de", "es", "it", "nl", "pt", "id", "tr", "da", "el", "vi", "ro", "hr", "sl", "sr"})
        if (language == dot)
            return language == "es" && (country == "MX" || country == "US") ? "," : ".";
    for (std::string_view nbsp :
         {"fr", "ru", "uk", "pl", "cs", "sk", "sv", "fi", "nb", "no", "hu", "bg", "lt", "lv", "et"})
        if (language == nbsp)
            return language == "fr" ? "\xE2\x80\xAF" : "\xC2\xA0";
    return ",";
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
    // The sum is taken in 64 bits because a draw near the top of the int range plus up to 999
    // could overflow. A clock reading of 12.5 s adds 500.
    return int((int64_t(d) + ms) % 1000000);
}

int KWMisc::RandomRange(int min, int max) {
    if (min > max)
        throw ArgumentError("min is greater than max", "min");
    // Equal bounds must return here: the distribution below includes both ends, so it would get
    // max - 1 below min, which it does not allow.
    if (min == max)
        return min;
    auto gen = NewStandardGenerator();
    return std::uniform_int_distribution<int>(min, max - 1)(gen);
}

std::string KWMisc::GetFacebookPictureURL(std::string_view userid, FBPictureType type) {
    std::string base = KilnworksSettings::FacebookPictureBaseURL();
    if (base.empty())
        return "";
    // Trailing slashes are dropped so that exactly one stands between the base and the id; a base
    // made only of slashes becomes empty.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    std::string url = base + "/";
    // Only letters, digits, "-" and "_" pass unencoded: no id can add a path or a query.
    for (char ch : userid) {
        // The unsigned copy keeps a byte of 128 or more from going negative, which would print as
        // more than two hex digits. The buffer fits "%C3" and its terminator exactly.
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
    // A directory or other non-regular file also counts as size 0.
    if (!std::filesystem::is_regular_file(st))
        return 0;
    return int64_t(std::filesystem::file_size(_path));
}

void KWMisc::RemoveDirecotry(const std::filesystem::path& _path) {
    // The type test means that a path naming a plain file is left alone, just as RemoveFile leaves
    // directories alone.
    if (std::filesystem::is_directory(std::filesystem::status(_path)))
        std::filesystem::remove_all(_path);
}

void KWMisc::RemoveFile(const std::filesystem::path& _path) {
    if (std::filesystem::is_regular_file(std::filesystem::status(_path)))
        std::filesystem::remove(_path);
}

bool KWMisc::BetweenInt(int _target, int _min, int _max, bool _includeMin, bool _includeMax) {
    // An excluded bound is moved inward by one: with _min 5 excluded, a target of 5 is tested
    // against 6 and fails. The 64-bit sums keep this correct at the ends of the int range.
    return int64_t(_target) >= int64_t(_min) + (_includeMin ? 0 : 1) &&
           int64_t(_target) <= int64_t(_max) - (_includeMax ? 0 : 1);
}

}  // namespace lb
