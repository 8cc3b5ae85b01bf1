#pragma once
// KWMisc: the in-house text encodings, number formats, random helpers and file helpers.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/device/RandomSource.h"
#include "game/corelib/FBPictureType.h"
#include "game/corelib/StandardRandom.h"

namespace lb {

/// Static helpers shared across the game. Texts are UTF-8; operations defined on
/// UTF-16 units (escaping, IsLatinString) convert internally. Decoders throw FormatError.
class KWMisc {
public:
    KWMisc() = delete;

    /// Standard base64 of the text's UTF-8 bytes.
    static std::string EncodeBase64(std::string_view text);
    /// The text whose base64 this is; ill-formed UTF-8 becomes U+FFFD. Throws FormatError.
    static std::string DecodeBase64(std::string_view text);

    /// The bytes read as UTF-8 (the system's default encoding here), ill-formed parts as U+FFFD.
    static std::string ByteToString(std::span<const uint8_t> strByte);
    /// The text's UTF-8 bytes.
    static std::vector<uint8_t> StringToByte(std::string_view str);

    /// Each byte as two upper-case hexadecimal digits; "" for no bytes.
    static std::string byte2Hex(std::span<const uint8_t> bytes);
    /// One byte per pair of hexadecimal digits (either case). Throws FormatError on an odd
    /// length or a character that is not a hexadecimal digit.
    static std::vector<uint8_t> hex2Byte(std::string_view hex);

    /// Every UTF-16 unit of 128 or more written as "\u" and four lower-case hex digits.
    static std::string EncodeNonAsciiCharacters(std::string_view value);
    /// Every "\u" followed by four letters or digits turned back into that UTF-16 unit; throws
    /// FormatError when the four are not all hexadecimal digits.
    static std::string DecodeEncodedNonAsciiCharacters(std::string_view value);

    /// The number with its English ordinal suffix ("1st", "12th"); a negative number as is.
    static std::string ToOrdinal(int num);
    /// The suffix alone ("st", "nd", "rd", "th"); "" for a negative number.
    static std::string GetOrdinalSuffix(int num);

    /// Seconds as "HH:MM:SS", each part at least two digits, hours unbounded.
    static std::string ToTimeString(int ss);
    /// The number with groups of three digits, separated as the device's locale does.
    static std::string ToNumberString(int num);
    /// The number with groups of three digits separated by `groupSeparator`.
    static std::string ToNumberString(int num, std::string_view groupSeparator);
    /// The digit-group separator of a locale (a language code and a country code), "," when
    /// the locale is not one we know otherwise.
    static std::string_view GroupSeparatorFor(std::string_view language, std::string_view country);

    /// True when every UTF-16 unit is below 128 (true for "").
    static bool IsLatinString(std::string_view str);

    /// A pseudo-random number from 0 to 999,999, from a fresh standard generator.
    static int SafeRandom();
    /// A pseudo-random number from `min` to `max - 1` (`min` when equal). Throws ArgumentError
    /// when `min` is above `max`.
    static int RandomRange(int min, int max);

    /// Shuffles in place by swapping element 0 with a random element 10 x size times.
    template <class T>
    static std::vector<T>& ShuffleListObject(std::vector<T>& list) {
        const size_t count = list.size();
        for (size_t i = 0; i < 10 * count; ++i)
            std::swap(list[0], list[size_t(SafeRandom()) % count]);
        return list;
    }

    /// A new list with the items in random order, drawn with the engine's random source (needs
    /// a running engine). The input is unchanged; equal items are kept, each position once.
    template <class T>
    static std::vector<T> ShuffleList(const std::vector<T>& inputList) {
        std::vector<T> out;
        out.reserve(inputList.size());
        std::vector<bool> taken(inputList.size(), false);
        const int count = int(inputList.size());
        while (out.size() < inputList.size()) {
            const int pos = Random::Range(0, count);
            if (taken[size_t(pos)])
                continue;
            taken[size_t(pos)] = true;
            out.push_back(inputList[size_t(pos)]);
        }
        return out;
    }

    /// Shuffles in place, Fisher-Yates from the end, with a fresh standard generator.
    template <std::ranges::random_access_range R>
    static void Shuffle(R&& array) {
        auto gen = NewStandardGenerator();
        auto first = std::ranges::begin(array);
        for (auto n = std::ranges::distance(array); n > 1; --n) {
            const auto k = std::uniform_int_distribution<decltype(n)>(0, n - 1)(gen);
            std::ranges::iter_swap(first + (n - 1), first + k);
        }
    }

    /// The profile-picture address of a user on the configured picture service
    /// (KilnworksSettings::FacebookPictureBaseURL); "" while no base address is configured.
    /// The id is percent-encoded, so it cannot leave its path segment.
    static std::string GetFacebookPictureURL(std::string_view userid, FBPictureType type);
    /// The same, with a numeric user id written in decimal digits.
    static std::string GetFacebookPictureURL(int64_t userid, FBPictureType type);

    /// The file's size in bytes; 0 when there is no such file. Other errors throw.
    static int64_t GetFileSize(const std::filesystem::path& _path);
    /// Deletes the directory with everything in it, when it exists. Other errors throw.
    static void RemoveDirecotry(const std::filesystem::path& _path);
    /// Deletes the file when it exists. Other errors throw.
    static void RemoveFile(const std::filesystem::path& _path);

    /// Whether `_target` lies between the bounds, each bound included or not.
    static bool BetweenInt(int _target, int _min, int _max, bool _includeMin, bool _includeMax);
};

}  // namespace lb
