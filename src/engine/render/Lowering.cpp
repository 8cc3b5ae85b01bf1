/*
 * Turns draw commands into geometry that painters can use as it stands: image quads with texture
 * coordinates, whole-pixel boxes and borders, outward-rounded bounds, and the scale and place of
 * rendered text. The functions keep no state, so the same command, viewport and flags give the
 * same result. Local y runs up while screen y and v run down, which is why tops and bottoms swap
 * along the way. A text takes two steps: first its pixels per unit, then, once its picture is
 * rendered at that scale, its place, and both steps must use the same value.
 */
#include "engine/render/Lowering.h"

#include <algorithm>
#include <cmath>

namespace lb {

namespace {

int VerticalAlign(TextAnchor a) {  // 0 top, 1 middle, 2 bottom
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 0;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 2;
        default:
            return 1;
    }
}

}  // namespace

bool AxisAligned(const Affine2& w) {
    // A NaN entry fails these comparisons and so counts as turned. A zero scale fails too, which
    // keeps PlaceText's division by the world's scale away from zero.
    return std::fabs(w.b) < 1e-6f && std::fabs(w.c) < 1e-6f && w.a > 0 && w.d > 0;
}

float Luminance(Color c) {
    // The weights add up to 1, so a grey keeps its own value; pure green gives 0.587.
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

Color Greyed(Color c, float grey) {
    const float y = Luminance(c);
    // Pure red at grey 0.5 goes halfway to (0.299, 0.299, 0.299), about (0.65, 0.15, 0.15).
    Color out = Color::Lerp(c, Color(y, y, y, c.a), grey);
    out.a = c.a;
    return out;
}

bool Sliced(const DrawCommand& cmd) {
    // One border is enough to slice. The size checks matter to LowerImage, which divides by the
    // sprite's width and height.
    const Sprite* sp = cmd.sprite.get();
    return cmd.sliced && sp && sp->width > 0 && sp->height > 0 &&
           (sp->border[0] | sp->border[1] | sp->border[2] | sp->border[3]) != 0;
}

SliceBorders FitSliceBorders(const Sprite& sprite, const Rect& r) {
    float l = float(sprite.border[0]), b = float(sprite.border[1]);
    float rt = float(sprite.border[2]), t = float(sprite.border[3]);
    // Each axis shrinks on its own. Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and
    // 5, with nothing left for the middle. The second test avoids dividing by a zero sum.
    if (l + rt > r.width && l + rt > 0) {
        const float k = r.width / (l + rt);
        l *= k, rt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        const float k = r.height / (b + t);
        b *= k, t *= k;
    }
    return {l, b, rt, t};
}

void LowerImage(const DrawCommand& cmd, bool filtered, std::vector<LocalQuad>& out) {
    out.clear();
    const Rect& r = cmd.rect;
    if (Sliced(cmd)) {
        const Sprite& sp = *cmd.sprite;
        const auto [l, b, rt, t] = FitSliceBorders(sp, r);
        const float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
        const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
        const float w = float(sp.width), h = float(sp.height);
        // Texture cuts use the sprite's full borders, not the fitted ones: a corner squeezed on
        // screen still shows its whole corner of the picture, only smaller.
        const float us[4] = {0, float(sp.border[0]) / w, 1 - float(sp.border[2]) / w, 1};
        // v runs down the picture: the rectangle's bottom is the picture's last row.
        const float vs[4] = {1, 1 - float(sp.border[1]) / h, float(sp.border[3]) / h, 0};
        // Filtered sampling reads half a texel around each point: keep every piece that far
        // inside its own area so that no neighbouring area (often transparent corner texels)
        // bleeds in along the slice lines. Unfiltered copies need no margin.
        const float mu = filtered ? 0.5f / w : 0, mv = filtered ? 0.5f / h : 0;
        // Only sides that touch another area move in; the picture's outer edges stay at 0 and 1. A
        // piece no wider than its margins collapses to its middle instead of turning inside out:
        // one texel from 4/9 to 5/9 becomes 4.5/9 at both ends.
        auto inset = [](float& lo, float& hi, float m, bool atLo, bool atHi) {
            const float a = lo + (atLo ? m : 0), z = hi - (atHi ? m : 0);
            if (z <= a) {
                lo = hi = (lo + hi) / 2;
            } else {
                lo = a, hi = z;
            }
        };
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // A missing border, or a middle squeezed away by fitting, leaves an area without
                // size, so fewer than nine quads may come out.
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0)
                    continue;
                float u0 = us[i], u1 = us[i + 1], vb = vs[j], vt = vs[j + 1];
                inset(u0, u1, mu, i > 0, i < 2);
                // Row 0 is the bottom one, so its only neighbour lies above, on the smaller v
                // side.
                inset(vt, vb, mv, j<2, j> 0);  // vt < vb: the top is the smaller v
                out.push_back(
                    {{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, u0, u1, vt, vb});
            }
    } else {
        out.push_back({r, 0, 1, 0, 1});
    }
    // Horizontal fill from the left: cut every quad at the fill edge, texture included.
    const float fill = std::clamp(cmd.fillAmount, 0.0f, 1.0f);
    // An unsliced image 100 wide at x = 0 with a fill of 0.25 has its edge at 25 and keeps u from
    // 0 to 0.25. A fill of 0 drops every quad.
    if (fill < 1) {
        const float edge = r.x + r.width * fill;
        size_t kept = 0;
        for (LocalQuad q : out) {
            // Past this test and the next, the edge lies strictly inside the quad, so its width is
            // above zero when it divides.
            if (q.local.x >= edge)
                continue;
            const float right = q.local.x + q.local.width;
            if (right > edge) {
                const float k = (edge - q.local.x) / q.local.width;
                q.u1 = q.u0 + (q.u1 - q.u0) * k;
                q.local.width = edge - q.local.x;
            }
            // Compacts in place: kept never runs ahead of the loop, and q is a copy, so no unread
            // quad is overwritten.
            out[kept++] = q;
        }
        out.resize(kept);
    }
}

PixelRect WholePixels(const Viewport& viewport, const Affine2& world, const Rect& r) {
    const Vec2 tl = viewport.WorldToScreen(world.Apply({r.x, r.y + r.height}));
    const Vec2 br = viewport.WorldToScreen(world.Apply({r.x + r.width, r.y}));
    const int x0 = int(std::lround(tl.x)), y0 = int(std::lround(tl.y));
    // The size is the difference of the rounded corners, not a rounded size. From 10.4 to 20.6
    // gives 10 to 21, 11 wide, and a neighbour starting at 20.6 starts at 21 too; rounding the
    // width of 10.2 to 10 would leave a gap.
    return {x0, y0, int(std::lround(br.x)) - x0, int(std::lround(br.y)) - y0};
}

void WholePixelBorders(const Viewport& viewport, const Affine2& world, const Rect& r,
                       const Sprite& sprite, const PixelRect& box, int out[4]) {
    const auto [l, b, rt, t] = FitSliceBorders(sprite, r);
    const float sx = viewport.scale() * world.a, sy = viewport.scale() * world.d;
    const Vec2 tl = viewport.WorldToScreen(world.Apply({r.x, r.y + r.height}));
    const Vec2 br = viewport.WorldToScreen(world.Apply({r.x + r.width, r.y}));
    const int xl = int(std::lround(tl.x + l * sx)), xr = int(std::lround(br.x - rt * sx));
    const int yt = int(std::lround(tl.y + t * sy)), yb = int(std::lround(br.y - b * sy));
    // Left and top are settled first, and right and bottom get at most what remains, so opposite
    // borders never overlap. With both borders 2.5 in a box 5 wide at 0, both lines round to 3:
    // left takes 3, right 2.
    out[0] = std::clamp(xl - box.x, 0, box.w);
    out[2] = std::clamp(box.x + box.w - xr, 0, box.w - out[0]);
    out[3] = std::clamp(yt - box.y, 0, box.h);
    out[1] = std::clamp(box.y + box.h - yb, 0, box.h - out[3]);
}

PixelRect PixelBounds(const Viewport& viewport, const Affine2& world, const Rect& local) {
    // All four corners are needed because a turned rectangle can have its extremes at any of them.
    const Vec2 corners[4] = {{local.x, local.y},
                             {local.x + local.width, local.y},
                             {local.x, local.y + local.height},
                             {local.x + local.width, local.y + local.height}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec2& c : corners) {
        const Vec2 p = viewport.WorldToScreen(world.Apply(c));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // The limit also keeps the conversions to int below within range. The box starts inside out,
    // so corners that never update it end up as empty.
    const float far = 1e6f;
    if (!(x1 > x0 && y1 > y0) || x0 < -far || y0 < -far || x1 > far || y1 > far)
        return {};
    // A span from 10.3 to 20.2 becomes 8 to 23: floor and ceil give 10 and 21, then two pixels go
    // on each side.
    const int l = int(std::floor(x0)) - 2, t = int(std::floor(y0)) - 2;
    const int r = int(std::ceil(x1)) + 2, b = int(std::ceil(y1)) + 2;
    return {l, t, r - l, b - t};
}

int HorizontalAlign(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 2;
        default:
            return 1;
    }
}

float TextPixelsPerUnit(const DrawCommand& cmd, const Viewport& viewport, bool steps) {
    if (cmd.text.empty() || cmd.fontSize <= 0)
        return 0;
    float ppu = viewport.scale() * cmd.world.ScaleFactors().y;
    if (ppu <= 0 || cmd.fontSize * ppu < 1)
        return 0;
    // At 3 pixels per unit, log2 is about 1.585, or 12.68 eighths; rounded up to 13 that gives
    // about 3.08. Rounding up means the picture is at most about 9% too large and is shrunk, not
    // stretched. The check above keeps log2 to positive values.
    if (cmd.resizing && steps)
        ppu = std::exp2(std::ceil(std::log2(ppu) * 8) / 8);
    return ppu;
}

LocalQuad PlaceText(const DrawCommand& cmd, const TextPicture& tex, float ppu,
                    const Viewport& viewport) {
    // The layout block is what gets aligned, and the picture is then placed around it by its
    // origin. At ppu 2, a block 40 pixels wide centred in a width of 100 starts at 40, and an
    // originX of 4 puts the picture's left edge at 38. The ppu must not be 0, the value
    // TextPixelsPerUnit gives for text that is not drawn.
    const Rect& r = cmd.rect;
    const int hAlign = HorizontalAlign(cmd.alignment);
    const float bw = float(tex.blockWidth) / ppu, bh = float(tex.blockHeight) / ppu;
    const float left = hAlign == 0   ? r.x
                       : hAlign == 1 ? r.x + (r.width - bw) / 2
                                     : r.x + r.width - bw;
    const int v = VerticalAlign(cmd.alignment);
    const float top = v == 0 ? r.y + r.height : v == 1 ? r.y + (r.height + bh) / 2 : r.y + bh;
    LocalQuad q{{left - float(tex.originX) / ppu,
                 top + float(tex.originY) / ppu - float(tex.height) / ppu, float(tex.width) / ppu,
                 float(tex.height) / ppu}};
    const Affine2& w = cmd.world;
    if (AxisAligned(w)) {
        // Unrotated: put the picture's top-left corner on a whole pixel so that texels land
        // one to one on pixels and the text stays crisp.
        const Vec2 tl = viewport.WorldToScreen(w.Apply({q.local.x, q.local.y + q.local.height}));
        const Vec2 shift{std::round(tl.x) - tl.x, std::round(tl.y) - tl.y};
        // The shift is in screen pixels, at most half a pixel each way, so it is divided by the
        // scale to get local units. It is subtracted in y because the two y axes run opposite
        // ways.
        const float sx = viewport.scale() * w.a, sy = viewport.scale() * w.d;
        q.local.x += shift.x / sx;
        q.local.y -= shift.y / sy;
    }
    return q;
}

}  // namespace lb
