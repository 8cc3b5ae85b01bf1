#pragma once
// MapUpload: the checks on an uploaded layout's form field before it is stored.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lb::devserver {

/// Largest request body the server reads.
inline constexpr size_t kMaxBodyBytes = 1u << 20;
/// Longest layout name, in characters (Unicode code points).
inline constexpr size_t kMaxNameChars = 100;
/// The form field an upload carries.
inline constexpr const char* kUploadField = "map_info";

/// One layout as uploaded.
struct MapUpload {
    std::string name;
    std::string data;
};

/// The outcome of decoding a field: the layout, or the HTTP status and error text to answer.
struct UploadDecoding {
    std::optional<MapUpload> upload;
    int status = 200;
    std::string error;
};

/// Decodes the "map_info" value: base64 of a JSON object whose text members "map_name" (1 to
/// 100 characters) and "map_data" are the layout. Anything else answers 400 with the reason.
UploadDecoding DecodeMapInfo(std::string_view field);

/// The value of the first field `name` in a URL-encoded form body ("a=1&b=2"), with "+" and
/// "%XX" decoded; none when the body has no such field or an escape is malformed there.
std::optional<std::string> FormField(std::string_view body, std::string_view name);

/// The number of Unicode code points in UTF-8 `text`.
size_t CountCodePoints(std::string_view text);

}  // namespace lb::devserver
