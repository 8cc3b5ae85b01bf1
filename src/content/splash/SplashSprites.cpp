/*
 * Paints a rounded rectangle pixel by pixel from the signed distance to its outline, which yields
 * both the smooth edge and the rim.
 */
#include "content/splash/SplashSprites.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace lb::splash {

namespace {

float Channel(uint32_t rgb, int shift) {
    return float((rgb >> shift) & 0xFF) / 255.0f;
}

void Put(Sprite& s, int x, int y, const float c[3], float a) {
    uint8_t* p = &s.rgba[(size_t(y) * size_t(s.width) + size_t(x)) * 4];
    p[0] = ToPixelByte(c[0]), p[1] = ToPixelByte(c[1]), p[2] = ToPixelByte(c[2]);
    p[3] = ToPixelByte(a);
}

/// Signed distance from a pixel centre to a rounded rectangle of `w` x `h` (negative inside).
float RoundedDistance(float px, float py, float w, float h, float r) {
    // Folds the pixel into one quadrant and measures from the corner circle's centre; inner
    // supplies the negative part when both offsets are negative. At the centre of a 20 x 20 shape
    // with radius 5 the result is 0 - 5 - 5 = -10.
    const float qx = std::max(std::fabs(px - w / 2) - (w / 2 - r), 0.0f);
    const float qy = std::max(std::fabs(py - h / 2) - (h / 2 - r), 0.0f);
    const float inner = std::min(
        std::max(std::fabs(px - w / 2) - (w / 2 - r), std::fabs(py - h / 2) - (h / 2 - r)), 0.0f);
    return std::hypot(qx, qy) + inner - r;
}

}  // namespace

SpriteRef MakeRoundedRect(uint32_t rgb, int width, int height, int radius, int rim, uint32_t rimRgb,
                          float sheen) {
    // Leaves two pixels between the corners, just enough for two borders of radius + 1: radius 8
    // needs 18, so a height of 16 is raised to 18.
    width = std::max(width, radius * 2 + 2);
    height = std::max(height, radius * 2 + 2);
    auto s = Sprite::Blank("rounded-rect", width, height);
    const float base[3] = {Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0)};
    const float edge[3] = {Channel(rimRgb, 16), Channel(rimRgb, 8), Channel(rimRgb, 0)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float d = RoundedDistance(float(x) + 0.5f, float(y) + 0.5f, float(width),
                                            float(height), float(radius));
            // Alpha falls from 1 to 0 across one pixel centred on the outline, so a pixel centre
            // exactly on it gets 0.5.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float t = (float(y) + 0.5f) / float(height);
            float c[3];
            for (int i = 0; i < 3; ++i) {
                c[i] = base[i] + (1 - base[i]) * sheen * (1 - t);
                if (rim > 0 && d > -float(rim))
                    c[i] = edge[i];
            }
            Put(*s, x, y, c, coverage);
        }
    }
    const int b = radius + 1;
    s->border[0] = s->border[1] = s->border[2] = s->border[3] = b;
    return s;
}

}  // namespace lb::splash
