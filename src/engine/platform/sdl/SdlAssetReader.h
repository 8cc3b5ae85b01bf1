#pragma once
// SdlAssetReader: the asset bundle's files read through SDL_RWops, as on Android, where
// SDL_RWFromFile opens an APK's assets.

#include <cstdint>
#include <optional>
#include <string>

namespace lb::sdl {

/// The whole file at `path` through SDL_RWops, at most `maxBytes`; none when it cannot be
/// opened or read, or is larger.
std::optional<std::string> ReadThroughRWops(const std::string& path, std::uintmax_t maxBytes);

}  // namespace lb::sdl
