#pragma once
// SplashSprites: the splash scene's pictures, drawn in code.

#include <cstdint>

#include "engine/render/Sprite.h"

namespace lb::splash {

/// A `width` x `height` rounded rectangle of `rgb` with corner `radius` pixels, a vertical
/// sheen (lighter at the top) and a `rim` pixels wide of `rimRgb`; its nine-slice borders are
/// the corners, so it also stretches cleanly as a sliced image.
SpriteRef MakeRoundedRect(uint32_t rgb, int width, int height, int radius, int rim = 0,
                          uint32_t rimRgb = 0, float sheen = 0.15f);

}  // namespace lb::splash
