#pragma once
// SpritePng: a sprite written as a PNG file (the package's icons, sprite sheets of tests).

#include <filesystem>

#include "engine/render/Sprite.h"

namespace lb::sdl {

/// Writes `sprite` (straight-alpha RGBA) to `path` as PNG; false when it cannot.
bool SaveSpritePng(const Sprite& sprite, const std::filesystem::path& path);

}  // namespace lb::sdl
