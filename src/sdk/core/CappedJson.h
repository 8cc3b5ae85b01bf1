#pragma once
// CappedJson: parses outside JSON with limits on size and nesting, never throwing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lb {

/// Parses `text` as JSON. Null when it is malformed, longer than `maxBytes` or nested deeper
/// than `maxDepth` levels; never throws.
std::optional<nlohmann::json> ParseCappedJson(std::string_view text, size_t maxBytes = 1 << 20,
                                              int maxDepth = 32);

/// `text` with every byte sequence that is not valid UTF-8 replaced by U+FFFD, so that it can
/// go into a JSON dump.
std::string ValidUtf8(std::string_view text);

}  // namespace lb
