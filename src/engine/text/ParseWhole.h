#pragma once
// ParseWhole: a whole text read as one decimal number, for flags, commands, markup and stored
// data.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace lb {

/// `text` read whole as a decimal T: an optional '-', no '+', no blanks and nothing after the
/// number; none when it is empty, malformed or out of T's range.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || p != end)
        return std::nullopt;
    return value;
}

}  // namespace lb
