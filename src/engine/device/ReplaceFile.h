#pragma once
// ReplaceFile: a file's whole content written through a temporary file beside it.

#include <filesystem>
#include <string_view>

namespace lb {

/// Writes `bytes` to "`path`.part" and renames it over `path`, so that a failed write never
/// leaves half a file. False (and nothing left behind) on failure; the caller logs.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace lb
