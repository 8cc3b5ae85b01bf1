#pragma once
// Sprite: a picture in RGBA pixels, drawn in code by content or loaded from a PNG.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lb {

/// An immutable RGBA8 picture (straight alpha, rows from the top). Backends cache their
/// textures by `id`, which is unique per sprite.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
    /// Nine-slice borders in pixels (left, bottom, right, top); all 0 draws it stretched.
    int border[4] = {0, 0, 0, 0};
    uint64_t id = NextId();

    static uint64_t NextId();
    /// A `width` x `height` sprite named `name` with every byte `fill` (0: clear, 255: white).
    static std::shared_ptr<Sprite> Blank(std::string name, int width, int height, uint8_t fill = 0);
};

/// A channel from 0 to 1 as a pixel byte, clamped and rounded half away from zero (as
/// std::lround, whose call took a fifth of drawing a picture in code). NaN gives 0.
inline uint8_t ToPixelByte(float v) {
    const float scaled = v > 0 ? (v < 1 ? v : 1.0f) * 255 : 0.0f;
    return uint8_t(int(double(scaled) + 0.5));  // exact: a float's value plus a half fits
}

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace lb
