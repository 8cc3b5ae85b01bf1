// The user interface's sprites: the play pill, the round icon button, the crown, pause.
#include "content/draw/Canvas.h"
#include "content/draw/Shapes.h"
#include "content/draw/Sprites.h"

namespace lb::draw {

SpriteRef MakePillButtonSprite() {
    // The static is initialised by calling the lambda, so the first call draws the picture and
    // later calls return the same one.
    static const SpriteRef sprite = [] {
        // One pixel per unit; the ends are half circles of the 112-unit height.
        constexpr int kW = 128, kH = 116, kBorder = 57;
        constexpr float w = float(kW), h = float(kH);
        const RoundRect shadow{3, 8, w - 3, h - 1, 52};
        // The pill is 108 high (2 to 110), so radius 54 gives true half circles. They end at x =
        // 56, inside the 57-pixel border, which leaves 128 - 114 = 14 columns to stretch.
        const RoundRect pill{2, 2, w - 2, h - 6, 54};
        const Paint base = Hex(0x2ED3A0);
        Canvas c(kW, kH);
        // Each fill blends over the ones before it, so the parts go on from back to front: shadow,
        // body, gloss, rim.
        c.FillColor(shadow, WithAlpha(Hex(0x05060F), 0.45f), 3);
        c.Fill(pill, VerticalGradient{Lighten(base, 0.3f), Darken(base, 0.22f), 2, h - 6});
        const RoundRect gloss{12, 6, w - 12, h * 0.45f, 40};
        c.Fill(gloss, [](float, float y) {
            return WithAlpha(Hex(0xFFFFFF), 0.32f * (1 - SmoothStep(14, 52, y)));
        });
        c.FillColor(InnerRing{pill, 2.5f}, WithAlpha(Darken(base, 0.4f), 0.9f));
        return c.ToSprite("PillButton", kBorder, kBorder, kBorder, kBorder);
    }();
    return sprite;
}

SpriteRef MakeRoundButtonSprite() {
    static const SpriteRef sprite = [] {
        constexpr int kSize = 192;
        constexpr float s = float(kSize), c0 = s / 2;
        const Circle disc{c0, c0 - 3, c0 - 8};
        Canvas c(kSize, kSize);
        // The shadow's soft edge ends at 99 + 88 + 5 = 192, exactly the canvas's last row, so a
        // larger offset or softness would be cut off.
        c.FillColor(Circle{c0, c0 + 3, c0 - 8}, WithAlpha(Hex(0x05060F), 0.5f), 5);
        c.Fill(disc, VerticalGradient{Hex(0x3A4380), Hex(0x222850), 8, s - 14});
        // This circle rises above the disc, hence the Intersect below. Its white has faded to
        // nothing by y = 96, well before its own lower edge near 130.
        const Circle gloss{c0, c0 - 3 - s * 0.17f, c0 - 26};
        c.Fill(Intersect{gloss, disc}, [=](float, float y) {
            return WithAlpha(Hex(0xFFFFFF), 0.22f * (1 - SmoothStep(10, c0, y)));
        });
        c.FillColor(InnerRing{disc, 4}, Hex(0x4A55A0));
        return c.ToSprite("RoundButton");
    }();
    return sprite;
}

SpriteRef MakeCrownIconSprite() {
    static const SpriteRef sprite = [] {
        constexpr int kW = 64, kH = 48;
        static constexpr Pt kCrown[] = {{6, 14},  {19, 26}, {32, 6}, {45, 26},
                                        {58, 14}, {53, 40}, {11, 40}};
        Canvas c(kW, kH);
        const Paint gold = Hex(0xFFD166);
        // The bar starts at y = 38 and the polygon ends at 40. As one Union they share a single
        // gradient and show no seam where they overlap.
        c.Fill(Union{Polygon{kCrown}, RoundRect{10, 38, 54, 45, 2}},
               VerticalGradient{Lighten(gold, 0.3f), Darken(gold, 0.25f), 4, 45});
        c.FillColor(Circle{6, 13, 3.5f}, Lighten(gold, 0.35f));
        c.FillColor(Circle{32, 6, 4}, Lighten(gold, 0.35f));
        c.FillColor(Circle{58, 13, 3.5f}, Lighten(gold, 0.35f));
        c.FillColor(Circle{32, 31, 3.5f}, Hex(0xF0506E));
        return c.ToSprite("Crown");
    }();
    return sprite;
}

SpriteRef MakePauseIconSprite() {
    static const SpriteRef sprite = [] {
        constexpr int kSize = 64;
        Canvas c(kSize, kSize);
        const Paint ink = Hex(0xF4F6FF);
        // The bars mirror each other about x = 32: 14 pixels free on either side and 10 between
        // them.
        c.FillColor(RoundRect{14, 10, 27, 54, 4}, ink);
        c.FillColor(RoundRect{37, 10, 50, 54, 4}, ink);
        return c.ToSprite("Pause");
    }();
    return sprite;
}

}  // namespace lb::draw
