// The board's sprites: the panel, the empty cell and the screen background.
#include <cmath>

#include "content/draw/Canvas.h"
#include "content/draw/Shapes.h"
#include "content/draw/Sprites.h"

namespace lb::draw {

SpriteRef MakeBoardPanelSprite() {
    static const SpriteRef sprite = [] {
        // One pixel per unit: the nine-slice corners keep their 24-unit radius at any size.
        constexpr int kSize = 64, kBorder = 28;
        constexpr float s = float(kSize);
        const RoundRect panel{0, 0, s, s, 24};
        Canvas c(kSize, kSize);
        c.FillColor(panel, Hex(0x1C2146));
        c.FillColor(InnerRing{panel, 2}, Hex(0x2B3266));
        return c.ToSprite("BoardPanel", kBorder, kBorder, kBorder, kBorder);
    }();
    return sprite;
}

SpriteRef MakeEmptyCellSprite() {
    static const SpriteRef sprite = [] {
        constexpr int kSize = kBlockSpritePixels;
        constexpr float s = float(kSize), unit = s / 66.f;
        const RoundRect cell{1, 1, s - 1, s - 1, 0.16f * s};
        Canvas c(kSize, kSize);
        c.Fill(cell, VerticalGradient{Darken(Hex(0x232A57), 0.04f), Hex(0x232A57), 0, s});
        // The inner shadow: what the cell's edge hides of a copy of it moved down one unit.
        c.FillColor(Subtract{cell, Offset{cell, 0, 1.2f * unit}}, WithAlpha(Hex(0x0B0D1E), 0.55f),
                    0.6f * unit);
        // A faint light lip along the bottom edge, as if the board caught the light there.
        c.FillColor(Subtract{cell, Offset{cell, 0, -0.8f * unit}}, WithAlpha(Hex(0x3A4380), 0.5f));
        return c.ToSprite("EmptyCell");
    }();
    return sprite;
}

SpriteRef MakeHintOutlineSprite() {
    static const SpriteRef sprite = [] {
        constexpr int kSize = kBlockSpritePixels;
        constexpr float s = float(kSize), unit = s / 66.f;
        const RoundRect cell{3 * unit, 3 * unit, s - 3 * unit, s - 3 * unit, 0.18f * s};
        Canvas c(kSize, kSize);
        c.FillColor(cell, WithAlpha(Hex(0xFFFFFF), 0.26f));
        c.FillColor(InnerRing{cell, 10 * unit}, WithAlpha(Hex(0xFFFFFF), 0.4f), 5 * unit);
        c.FillColor(InnerRing{cell, 3 * unit}, WithAlpha(Hex(0xFFFFFF), 0.95f), 0.8f * unit);
        return c.ToSprite("HintOutline");
    }();
    return sprite;
}

SpriteRef MakeBackgroundSprite() {
    static const SpriteRef sprite = [] {
        // Smooth enough to be stretched over the screen.
        constexpr int kW = 180, kH = 320;
        Canvas c(kW, kH);
        const RoundRect all{-1, -1, kW + 1.f, kH + 1.f, 0};
        c.Fill(all, VerticalGradient{Hex(0x141833), Hex(0x0B0D1E), 0, float(kH)});
        c.Fill(all, [](float x, float y) {
            const float dx = (x / kW - 0.5f) * 2, dy = (y / kH - 0.5f) * 2;
            const float r = std::sqrt(dx * dx * 0.8f + dy * dy);
            return WithAlpha(Hex(0x05060F), 0.5f * SmoothStep(0.95f, 1.6f, r));
        });
        return c.ToSprite("Background");
    }();
    return sprite;
}

}  // namespace lb::draw
