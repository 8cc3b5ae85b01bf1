#pragma once
// SafeJson: the one way stored or downloaded JSON is parsed and written.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lb {

/// The parsed value of `text`, or nullopt when it is not JSON (text after the value, a NUL
/// byte included, is an error), is longer than `maxBytes` or nests arrays and objects deeper
/// than `maxDepth`. Never throws; the result is never deeper
/// than `maxDepth`, so copying and dumping it are safe.
std::optional<nlohmann::json> ParseJsonSafe(std::string_view text, size_t maxBytes = 1 << 20,
                                            int maxDepth = 64);

/// Compact JSON text of `value`; invalid UTF-8 in its strings is written as U+FFFD. Never
/// throws ("null" if writing fails).
std::string DumpJsonSafe(const nlohmann::json& value);
/// The same for an object that keeps its members in insertion order (posted records whose
/// field order is part of the wire format).
std::string DumpJsonSafe(const nlohmann::ordered_json& value);

/// The member `key` of `object` when it is an integer (or a whole float) in the 32-bit range.
std::optional<int32_t> JsonInt(const nlohmann::json& object, std::string_view key);
/// `value` when it is an integer (or a whole float) in the 32-bit range.
std::optional<int32_t> JsonAsInt(const nlohmann::json& value);
/// The member `key` of `object` when it is a boolean.
std::optional<bool> JsonBool(const nlohmann::json& object, std::string_view key);
/// The member `key` of `object` when it is a string.
std::optional<std::string> JsonString(const nlohmann::json& object, std::string_view key);
/// The member `key` of `object`, or null when `object` is not an object or lacks it.
const nlohmann::json* JsonMember(const nlohmann::json& object, std::string_view key);

}  // namespace lb
