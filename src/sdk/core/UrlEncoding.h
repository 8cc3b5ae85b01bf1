#pragma once
// UrlEncoding: percent-encoding for the addresses the stand-ins hand to the system.

#include <filesystem>
#include <string>
#include <string_view>

namespace lb {

/// `text` with every byte outside A-Z a-z 0-9 - . _ ~ (and `keep`) written as %XX.
std::string PercentEncode(std::string_view text, std::string_view keep = "");
/// A file: address for an absolute form of `path`.
std::string FileUrl(const std::filesystem::path& path);

}  // namespace lb
