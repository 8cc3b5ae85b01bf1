#pragma once
// PaintColours: colours and grey amounts as the painters hand them to SDL.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SDL.h>

#include "engine/math/Vec.h"

namespace lb::sdl {

inline uint8_t Byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

/// A grey amount as a byte in steps of four (fully grey stays 255): a greying fade then bakes
/// a quarter as many looks, with no step that shows.
inline uint8_t GreySteps(float grey) {
    const uint8_t b = Byte(grey);
    return b >= 254 ? uint8_t(255) : uint8_t(b & ~3);
}

inline SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

/// A tint's colour as 0xRRGGBB.
inline uint32_t TintKey(SDL_Color c) {
    return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

}  // namespace lb::sdl
