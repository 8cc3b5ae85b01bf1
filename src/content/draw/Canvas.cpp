/*
 * Undoes the premultiplication of the canvas by dividing each colour by its alpha, for one pixel
 * or for a whole 8-bit sprite.
 */
#include "content/draw/Canvas.h"

#include <cmath>
#include <memory>

namespace lb::draw {

// x and y are not checked, so they must lie inside the canvas.
Paint Canvas::At(int x, int y) const {
    const float* p = &m_px[size_t(y * m_w + x) * 4];
    if (p[3] <= 0)
        return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

SpriteRef Canvas::ToSprite(std::string name, int left, int bottom, int right, int top) const {
    auto sprite = Sprite::Blank(std::move(name), m_w, m_h);
    sprite->border[0] = left;
    sprite->border[1] = bottom;
    sprite->border[2] = right;
    sprite->border[3] = top;
    for (size_t i = 0; i < m_px.size(); i += 4) {
        const float a = m_px[i + 3];
        uint8_t* out = &sprite->rgba[i];
        // Dividing by an alpha this near zero would blow up, so the pixel becomes clear black.
        if (a <= 1e-6f) {
            out[0] = out[1] = out[2] = out[3] = 0;
            continue;
        }
        const float inv = 1 / a;
        out[0] = ToPixelByte(m_px[i] * inv);
        out[1] = ToPixelByte(m_px[i + 1] * inv);
        out[2] = ToPixelByte(m_px[i + 2] * inv);
        out[3] = ToPixelByte(a);
    }
    return sprite;
}

}  // namespace lb::draw
