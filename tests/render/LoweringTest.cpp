// Lowering commands to pixel geometry, without a window: nine-slice pieces and their texture
// areas, the fill cut, whole-pixel placement, damage bounds and text placement.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Lowering.h"

namespace lb {
namespace {

DrawCommand SlicedImage(Rect r, int border, int size = 32) {
    auto s = std::make_shared<Sprite>();
    s->width = s->height = size;
    s->rgba.assign(size_t(size) * size_t(size) * 4, 255);
    for (int& b : s->border)
        b = border;
    DrawCommand cmd;
    cmd.rect = r;
    cmd.sprite = s;
    cmd.sliced = true;
    return cmd;
}

TEST(Lowering, ANineSliceIsNinePiecesWithBordersOfOneUnitAPixel) {
    const DrawCommand cmd = SlicedImage({0, 0, 100, 60}, 8);
    std::vector<LocalQuad> quads;
    LowerImage(cmd, /*filtered=*/false, quads);
    ASSERT_EQ(quads.size(), 9u);
    // Bottom-left corner first (rows from the bottom): 8 units, the picture's last 8 rows.
    EXPECT_EQ(quads[0].local.x, 0);
    EXPECT_EQ(quads[0].local.width, 8);
    EXPECT_EQ(quads[0].local.height, 8);
    EXPECT_FLOAT_EQ(quads[0].u1, 8.0f / 32);
    EXPECT_FLOAT_EQ(quads[0].vTop, 1 - 8.0f / 32);
    EXPECT_FLOAT_EQ(quads[0].vBottom, 1);
    // The middle stretches over what the borders leave.
    EXPECT_EQ(quads[4].local.width, 84);
    EXPECT_EQ(quads[4].local.height, 44);
    // Filtered: each piece keeps half a texel inside its own area along the slice lines,
    // not at the picture's outer edge.
    LowerImage(cmd, /*filtered=*/true, quads);
    EXPECT_FLOAT_EQ(quads[4].u0, 8.5f / 32);
    EXPECT_FLOAT_EQ(quads[0].u0, 0);
    EXPECT_FLOAT_EQ(quads[0].u1, 7.5f / 32);
}

TEST(Lowering, BordersShrinkInProportionInASmallerRectangleAndFillCutsFromTheLeft) {
    DrawCommand cmd = SlicedImage({0, 0, 10, 40}, 8);
    const SliceBorders b = FitSliceBorders(*cmd.sprite, cmd.rect);
    EXPECT_FLOAT_EQ(b.left, 5);
    EXPECT_FLOAT_EQ(b.right, 5);
    EXPECT_FLOAT_EQ(b.top, 8) << "tall enough: the vertical borders keep their size";
    std::vector<LocalQuad> quads;
    LowerImage(cmd, false, quads);
    EXPECT_EQ(quads.size(), 6u) << "no middle column is left";

    DrawCommand plain;
    plain.rect = {-50, 0, 100, 20};
    plain.fillAmount = 0.3f;
    LowerImage(plain, false, quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].local.width, 30);
    EXPECT_FLOAT_EQ(quads[0].u1, 0.3f);
    cmd = SlicedImage({0, 0, 100, 60}, 8);
    cmd.fillAmount = 0.05f;  // inside the left border: one column of pieces, cut
    LowerImage(cmd, false, quads);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[0].local.width, 5);
    EXPECT_FLOAT_EQ(quads[0].u1, 5.0f / 32);
}

TEST(Lowering, NeighboursShareTheirEdgesOnWholePixelsAndBoundsHoldATurnedPicture) {
    Viewport vp{{540, 960}, {640, 1136}};  // 0.84375 pixels a unit
    const PixelRect a = WholePixels(vp, {}, {-33.3f, 10, 47.1f, 20});
    const PixelRect b = WholePixels(vp, {}, {-33.3f + 47.1f, 10, 47.1f, 20});
    EXPECT_EQ(a.x + a.w, b.x) << "no gap and no overlap";
    int borders[4];
    const DrawCommand sliced = SlicedImage({-100, -50, 200, 100}, 8);
    const PixelRect box = WholePixels(vp, {}, sliced.rect);
    WholePixelBorders(vp, {}, sliced.rect, *sliced.sprite, box, borders);
    // 8 units at 0.84375 pixels a unit are 6.75 pixels: where the slice line falls once
    // rounded, 6 or 7 from the rounded edge.
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(borders[k], 6.75, 0.75) << "border " << k;

    const Affine2 turn = Affine2::TRS({10, 20}, 30, {2, 1});
    const Rect r{-20, -10, 40, 20};
    const PixelRect bounds = PixelBounds(vp, turn, r);
    for (Vec2 corner : {Vec2{-20, -10}, Vec2{20, -10}, Vec2{-20, 10}, Vec2{20, 10}}) {
        const Vec2 p = vp.WorldToScreen(turn.Apply(corner));
        EXPECT_GE(p.x, float(bounds.x + 2));
        EXPECT_LE(p.x, float(bounds.x + bounds.w - 2));
        EXPECT_GE(p.y, float(bounds.y + 2));
        EXPECT_LE(p.y, float(bounds.y + bounds.h - 2));
    }
    EXPECT_TRUE(PixelBounds(vp, {}, {0, 0, 0, 10}).empty());
    EXPECT_TRUE(PixelBounds(vp, Affine2::TRS({1e9f, 0}, 0, {1, 1}), r).empty());
}

TEST(Lowering, TextsAlignInTheirRectangleWithTheirCornerOnAWholePixel) {
    Viewport vp{{540, 960}, {640, 1136}};
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = "Hi";
    cmd.rect = {-100.3f, -20, 200, 40};
    const float ppu = TextPixelsPerUnit(cmd, vp, false);
    EXPECT_FLOAT_EQ(ppu, vp.scale());
    const TextPicture picture{60, 30, 2, 3, 56, 26};
    for (TextAnchor a :
         {TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::MiddleRight}) {
        cmd.alignment = a;
        const LocalQuad q = PlaceText(cmd, picture, ppu, vp);
        const Vec2 tl = vp.WorldToScreen({q.local.x, q.local.y + q.local.height});
        EXPECT_NEAR(tl.x, std::round(tl.x), 1e-3f);
        EXPECT_NEAR(tl.y, std::round(tl.y), 1e-3f);
        const float blockLeft = q.local.x + 2 / ppu, blockWidth = 56 / ppu;
        const float expected = a == TextAnchor::MiddleLeft     ? cmd.rect.x
                               : a == TextAnchor::MiddleCenter ? -100.3f + (200 - blockWidth) / 2
                                                               : -100.3f + 200 - blockWidth;
        EXPECT_NEAR(blockLeft, expected, 1 / ppu);
    }
    cmd.fontSize = 0.5f;  // under a pixel: nothing to draw
    EXPECT_EQ(TextPixelsPerUnit(cmd, vp, false), 0);
}

TEST(Lowering, AGreySolidIsItsLuminanceAndKeepsItsAlpha) {
    const Color c = Greyed(Color(1, 0, 0, 0.5f), 1);
    EXPECT_FLOAT_EQ(c.r, 0.299f);
    EXPECT_FLOAT_EQ(c.g, 0.299f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(Greyed(Color(0, 1, 0), 0.5f).g, 0.5f + 0.5f * 0.587f);
}

}  // namespace
}  // namespace lb
