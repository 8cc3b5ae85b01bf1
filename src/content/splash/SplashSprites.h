#pragma once
// SplashSprites: the splash scene's pictures, drawn in code.

#include <cstdint>

#include "engine/render/Sprite.h"

namespace lb::splash {

/// A vertical gradient from `top` to `bottom` (0xRRGGBB) with a faint darker vignette.
SpriteRef MakeBackdrop(uint32_t top, uint32_t bottom, int width = 160, int height = 284);
/// A `width` x `height` rounded rectangle of `rgb` with corner `radius` pixels, a vertical
/// sheen (lighter at the top) and a `rim` pixels wide of `rimRgb`; its nine-slice borders are
/// the corners, so it also stretches cleanly as a sliced image.
SpriteRef MakeRoundedRect(uint32_t rgb, int width, int height, int radius, int rim = 0,
                          uint32_t rimRgb = 0, float sheen = 0.15f);
/// A jewel-like block: rounded square (18 % corners), gradient, upper highlight, darker rim.
SpriteRef MakeGem(uint32_t rgb, int size = 96);

}  // namespace lb::splash
