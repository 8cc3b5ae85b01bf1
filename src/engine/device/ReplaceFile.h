#pragma once
// ReplaceFile: a file's whole content written through a temporary file beside it.

#include <filesystem>
#include <string>
#include <string_view>

namespace lb {

/// Writes `bytes` to "`path`.part", syncs it to the disk, renames it over `path` and syncs the
/// folder, so that after a crash or a power cut `path` holds either its old content or the
/// new one, whole. Every file the game replaces goes through here. False (and no temporary
/// file left behind) on failure, with the reason in `why` when given; the caller logs.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes,
                 std::string* why = nullptr);

}  // namespace lb
