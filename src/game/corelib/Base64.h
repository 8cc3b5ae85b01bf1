#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks) of raw bytes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lb::base64 {

/// The base64 text of `bytes`.
std::string Encode(std::span<const uint8_t> bytes);

/// The bytes whose base64 text `text` is. ASCII white space is skipped; anything else that is
/// not whole, correctly padded groups of four alphabet characters throws FormatError.
std::vector<uint8_t> Decode(std::string_view text);

}  // namespace lb::base64
