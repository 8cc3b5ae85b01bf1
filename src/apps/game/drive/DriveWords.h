#pragma once
// DriveWords: one drive command line split into words, with strict number parsing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lb::drive {

/// A command line: its words (split at spaces and tabs) and, for commands that take a name,
/// the text after the first word with its outer blanks trimmed.
struct DriveWords {
    std::vector<std::string_view> words;
    std::string_view rest;
};

/// Splits `line` (which must outlive the result).
DriveWords SplitWords(std::string_view line);

/// The whole word as a decimal int (optional '-', no '+', no blanks, no trailing text).
std::optional<int> ParseInt(std::string_view word);
/// The whole word as a finite decimal number (no '+', no "nan" or "inf").
std::optional<double> ParseNumber(std::string_view word);

}  // namespace lb::drive
