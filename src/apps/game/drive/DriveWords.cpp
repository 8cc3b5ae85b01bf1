/*
 * Cuts a command line into views of its own text and reads single words as numbers. Nothing is
 * copied, so the line's buffer must stay alive while the words are used.
 */
#include "apps/game/drive/DriveWords.h"

#include <cmath>

#include "engine/text/ParseWhole.h"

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
        // Taken once, right after the first word. Inner blanks survive here though they separate
        // words: "click  Play  Again " gives the rest "Play  Again". With nothing after the first
        // word, rest is empty.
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
    return ParseWhole<int>(word);
}

std::optional<double> ParseNumber(std::string_view word) {
    // Decimal forms read "nan" and "inf" too; refuse the non-finite.
    const auto value = ParseWhole<double>(word);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

}  // namespace lb::drive
