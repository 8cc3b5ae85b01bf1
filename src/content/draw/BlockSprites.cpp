// The block family sprites: jewel blocks, their landing shadows and line previews, shards.
#include <array>
#include <mutex>
#include <string>

#include "content/draw/Canvas.h"
#include "content/draw/Shapes.h"
#include "content/draw/Sprites.h"

namespace lb::draw {

namespace {

// By piece family (PieceFamilies' order). The families dealt most often take the hues farthest
// apart (corner3 and square2: ruby and sapphire; domino and line3: topaz and pearl), so that a
// full board reads as many colours; greens and teals go to the rarer shapes.
constexpr std::array<uint32_t, kBlockFamilyCount> kFamilyHex = {
    0x2ED3A0,  // emerald: single
    0xFFE45C,  // topaz: domino
    0xDCE3F2,  // pearl: line3
    0xF04A5E,  // ruby: corner3
    0xC8A2FF,  // amethyst: line4
    0xFF5FC8,  // rose quartz: line5
    0x9BE15D,  // lime: square3
    0xFF9F43,  // amber: corner5
    0x1FB5D6,  // aquamarine: rect2x3
    0x3D7BFF,  // sapphire: square2
};

/// A jewel's measures at a side of `pixels` (the block sprite's, or an icon's).
struct JewelSize {
    float side, unit, radius, rim;
    RoundRect body;  // kept half a pixel off the picture's edge so scaling never cuts it
    explicit constexpr JewelSize(float pixels)
        : side(pixels),
          unit(pixels / 66.f),  // pixels per world unit
          radius(0.18f * pixels),
          rim(2 * pixels / 66.f),
          body{1, 1, pixels - 1, pixels - 1, 0.18f * pixels} {}
};

constexpr JewelSize kBlock{float(kBlockSpritePixels)};
constexpr float kSide = kBlock.side;
constexpr float kUnit = kBlock.unit;
constexpr float kRim = kBlock.rim;
constexpr RoundRect kBody = kBlock.body;

int Wrap(int family) {
    return ((family % kBlockFamilyCount) + kBlockFamilyCount) % kBlockFamilyCount;
}

// The gloss over the upper third: white, strongest at the top, with a gently curved lower
// edge, plus a small specular glint near the top-left corner.
void DrawGloss(Canvas& c, float alpha, const JewelSize& j) {
    const float x0 = j.rim + 3 * j.unit, x1 = j.side - j.rim - 3 * j.unit;
    const float y0 = j.rim + 1.5f * j.unit, y1 = j.side / 3 + 3 * j.unit;
    const RoundRect band{x0, y0, x1, y1 + j.side, j.radius * 0.7f};
    // The lower edge bows down in the middle: a very wide circle cut from below.
    const Circle bow{j.side / 2, y1 - j.side * 1.6f, j.side * 1.6f};
    c.Fill(Intersect{band, bow}, [=](float, float y) {
        return WithAlpha(Hex(0xFFFFFF), alpha * (1 - 0.75f * SmoothStep(y0, y1, y)));
    });
    c.FillColor(Circle{j.radius * 0.95f, j.radius * 0.8f, 2.2f * j.unit},
                WithAlpha(Hex(0xFFFFFF), 0.55f), 1.5f * j.unit);
}

// A glow just inside the bottom edge.
void DrawBottomGlow(Canvas& c, Paint colour, float alpha, const JewelSize& j) {
    c.Fill(Intersect{j.body, Below{j.side * 0.7f}}, [=](float, float y) {
        const float fromBottom = j.side - y;
        return WithAlpha(Lighten(colour, 0.55f),
                         alpha * (1 - SmoothStep(j.rim, j.side * 0.22f, fromBottom)));
    });
}

void DrawJewel(Canvas& c, Paint base, float lift, const JewelSize& j = kBlock) {
    const Paint body = Lighten(base, lift);
    c.Fill(j.body, VerticalGradient{Lighten(body, 0.25f), Darken(body, 0.2f), 0, j.side});
    DrawBottomGlow(c, body, 0.30f, j);
    DrawGloss(c, 0.35f, j);
    // A thin light bevel inside the rim along the top, then the darker rim itself.
    const float side = j.side;
    c.Fill(InnerRing{Grow{j.body, -j.rim}, 1.5f * j.unit}, [=](float, float y) {
        return WithAlpha(Hex(0xFFFFFF), 0.22f * (1 - SmoothStep(0, side * 0.5f, y)));
    });
    c.FillColor(InnerRing{j.body, j.rim}, WithAlpha(Darken(body, 0.38f), 0.95f));
}

SpriteRef DrawBlock(int family) {
    Canvas c(kBlockSpritePixels, kBlockSpritePixels);
    DrawJewel(c, BlockFamilyColor(family), 0);
    return c.ToSprite("Block" + std::to_string(family));
}

SpriteRef DrawShadow(int family) {
    const Paint base = BlockFamilyColor(family);
    Canvas c(kBlockSpritePixels, kBlockSpritePixels);
    c.Fill(kBody, VerticalGradient{WithAlpha(Lighten(base, 0.2f), 0.45f), WithAlpha(base, 0.30f), 0,
                                   kSide});
    // A bright rim with a thin dark line inside it, so the outline reads on any cell.
    c.FillColor(InnerRing{kBody, kRim * 1.25f}, WithAlpha(Lighten(base, 0.5f), 0.95f));
    c.FillColor(InnerRing{Grow{kBody, -kRim * 1.25f}, 0.6f * kUnit},
                WithAlpha(Darken(base, 0.5f), 0.5f));
    return c.ToSprite("BlockShadow" + std::to_string(family));
}

SpriteRef DrawPreview(int family) {
    Canvas c(kBlockSpritePixels, kBlockSpritePixels);
    DrawJewel(c, BlockFamilyColor(family), 0.18f);
    // A white glow inside the rim says "this line goes".
    c.Fill(InnerRing{Grow{kBody, -kRim}, 9 * kUnit + 1}, [](float x, float y) {
        const float depth = -kBody(x, y) - kRim;
        return WithAlpha(Hex(0xFFFFFF), 0.6f * (1 - SmoothStep(0, 9 * kUnit, depth)));
    });
    return c.ToSprite("BlockPreview" + std::to_string(family));
}

// One sprite a family, drawn when first asked for (the splash shows four of the ten). Each
// kind passes a lambda of its own, whose type keeps its sprites apart.
template <class Draw>
SpriteRef FamilySprite(int family, Draw draw) {
    static std::array<std::once_flag, kBlockFamilyCount> drawn;
    static std::array<SpriteRef, kBlockFamilyCount> sprites;
    const size_t i = size_t(Wrap(family));
    std::call_once(drawn[i], [&] { sprites[i] = draw(int(i)); });
    return sprites[i];
}

}  // namespace

Paint BlockFamilyColor(int family) {
    return Hex(kFamilyHex[size_t(Wrap(family))]);
}

SpriteRef MakeBlockSprite(int family) {
    return FamilySprite(family, [](int f) { return DrawBlock(f); });
}

SpriteRef MakeBlockShadowSprite(int family) {
    return FamilySprite(family, [](int f) { return DrawShadow(f); });
}

SpriteRef MakeBlockPreviewSprite(int family) {
    return FamilySprite(family, [](int f) { return DrawPreview(f); });
}

SpriteRef MakeTintBlockSprite() {
    static const SpriteRef sprite = [] {
        Canvas c(kBlockSpritePixels, kBlockSpritePixels);
        DrawJewel(c, Hex(0xF4F4F4), 0);
        return c.ToSprite("BlockTint");
    }();
    return sprite;
}

SpriteRef MakeAppIconSprite(int pixels) {
    Canvas c(pixels, pixels);
    DrawJewel(c, BlockFamilyColor(kTitleJewelFamily), 0, JewelSize(float(pixels)));
    return c.ToSprite("AppIcon" + std::to_string(pixels));
}

SpriteRef MakeShardSprite() {
    static const SpriteRef sprite = [] {
        // A kite-shaped chip, light at the top, 32 px.
        static constexpr Pt kKite[] = {{16, 2}, {29, 13}, {18, 30}, {4, 17}};
        Canvas c(32, 32);
        c.Fill(Polygon{kKite}, VerticalGradient{Hex(0xFFFFFF), Hex(0xC8C8C8), 2, 30});
        static constexpr Pt kFacet[] = {{16, 2}, {29, 13}, {16, 15}};
        c.FillColor(Polygon{kFacet}, WithAlpha(Hex(0xFFFFFF), 0.6f));
        return c.ToSprite("Shard");
    }();
    return sprite;
}

}  // namespace lb::draw
