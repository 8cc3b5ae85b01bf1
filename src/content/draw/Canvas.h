#pragma once
// Canvas: a small software rasteriser for sprites drawn in code, with smooth edges.

#include <algorithm>
#include <string>
#include <vector>

#include "content/draw/Paint.h"
#include "engine/render/Sprite.h"

namespace lb::draw {

/// A picture of premultiplied float pixels (rows from the top) that shapes are blended onto
/// with the "over" operator. A shape is a signed distance in pixels; its coverage of a pixel
/// comes from the distance at the pixel's centre, which gives anti-aliased edges one pixel
/// wide, or a soft edge `softness` pixels wide for shadows and glows.
class Canvas {
public:
    /// A transparent canvas.
    Canvas(int width, int height) : m_w(width), m_h(height), m_px(size_t(width * height) * 4) {}

    int width() const { return m_w; }
    int height() const { return m_h; }

    /// Blends `paint(x, y)` (a Paint at the pixel centre) over the area of `shape`. Shapes
    /// must not overstate distances (true distances, or their min / max), which lets whole
    /// 8 x 8 tiles far outside the shape be skipped after one look at their centre.
    template <class Shape, class PaintFn>
    void Fill(const Shape& shape, const PaintFn& paint, float softness = 0) {
        constexpr int kTile = 8;
        // Centre to corner of a tile, plus the widest edge: beyond this nothing is covered.
        const float reach = kTile * 0.7072f + std::max(softness, 0.5f);
        for (int ty = 0; ty < m_h; ty += kTile)
            for (int tx = 0; tx < m_w; tx += kTile) {
                const int x1 = std::min(tx + kTile, m_w), y1 = std::min(ty + kTile, m_h);
                const float centre = shape(float(tx + x1) * 0.5f, float(ty + y1) * 0.5f);
                if (centre > reach)
                    continue;
                if (centre < -reach) {  // wholly inside: no edge to measure
                    for (int y = ty; y < y1; ++y)
                        for (int x = tx; x < x1; ++x)
                            Blend(&m_px[size_t(y * m_w + x) * 4],
                                  paint(float(x) + 0.5f, float(y) + 0.5f), 1);
                    continue;
                }
                for (int y = ty; y < y1; ++y) {
                    const float py = float(y) + 0.5f;
                    float* row = &m_px[size_t(y * m_w) * 4];
                    for (int x = tx; x < x1; ++x) {
                        const float px = float(x) + 0.5f;
                        const float d = shape(px, py);
                        const float cov = softness > 0 ? 1 - SmoothStep(-softness, softness, d)
                                                       : std::clamp(0.5f - d, 0.f, 1.f);
                        if (cov > 0)
                            Blend(row + x * 4, paint(px, py), cov);
                    }
                }
            }
    }

    /// Blends a flat colour over the area of `shape`.
    template <class Shape>
    void FillColor(const Shape& shape, Paint colour, float softness = 0) {
        Fill(
            shape, [colour](float, float) { return colour; }, softness);
    }

    /// The straight-alpha colour of one pixel (for tests).
    Paint At(int x, int y) const;

    /// The picture as an RGBA8 sprite with straight alpha.
    SpriteRef ToSprite(std::string name, int left = 0, int bottom = 0, int right = 0,
                       int top = 0) const;

private:
    static void Blend(float* dst, Paint src, float coverage) {
        const float a = src.a * coverage;
        if (a <= 0)
            return;
        const float keep = 1 - a;
        dst[0] = src.r * a + dst[0] * keep;
        dst[1] = src.g * a + dst[1] * keep;
        dst[2] = src.b * a + dst[2] * keep;
        dst[3] = a + dst[3] * keep;
    }

    int m_w, m_h;
    std::vector<float> m_px;
};

/// A vertical gradient from `top` (at y0) to `bottom` (at y1), clamped outside.
struct VerticalGradient {
    Paint top, bottom;
    float y0, y1;
    Paint operator()(float, float y) const {
        return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.f, 1.f));
    }
};

}  // namespace lb::draw
