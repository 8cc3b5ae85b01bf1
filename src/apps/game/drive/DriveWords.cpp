#include "apps/game/drive/DriveWords.h"

#include <charconv>
#include <cmath>

namespace lb::drive {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

DriveWords SplitWords(std::string_view line) {
    DriveWords out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i >= line.size())
            break;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        out.words.push_back(line.substr(start, i - start));
        if (out.words.size() == 1) {
            size_t r = i;
            while (r < line.size() && IsBlank(line[r]))
                ++r;
            size_t e = line.size();
            while (e > r && IsBlank(line[e - 1]))
                --e;
            out.rest = line.substr(r, e - r);
        }
    }
    return out;
}

std::optional<int> ParseInt(std::string_view word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, value);
    if (word.empty() || ec != std::errc() || p != end)
        return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(std::string_view word) {
    // from_chars reads "nan" and "inf" and hex-free decimal forms; refuse the non-finite.
    double value = 0;
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, value, std::chars_format::general);
    if (word.empty() || ec != std::errc() || p != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace lb::drive
