// The drawn sprites: sizes, smooth transparent corners, distinct families, sharing, assets.
// Set LB_SPRITE_DIR to a folder to also get every sprite and a contact sheet as PNG files.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/draw/Canvas.h"
#include "content/draw/Shapes.h"
#include "content/draw/Sprites.h"
#include "engine/platform/sdl/SpritePng.h"
#include "engine/resources/ResourceRegistry.h"

namespace lb::draw {
namespace {

// Checks the generated sprites by sampling single pixels and comparing handles, and can write them
// to disk for a look by eye. AllSprites pairs each sprite with a name, which serves the identity
// test and becomes the file name in the export. Pixel is the shared way into the raw RGBA bytes,
// for the checks as well as for Stamp, which composes the contact sheet. The export test skips
// itself unless its environment variable is set.
struct Named {
    std::string name;
    SpriteRef sprite;
};

// Three sprites per family plus eight single ones. Names must stay distinct, or one exported PNG
// would overwrite another.
std::vector<Named> AllSprites() {
    std::vector<Named> all;
    for (int i = 0; i < kBlockFamilyCount; ++i) {
        all.push_back({"block" + std::to_string(i), MakeBlockSprite(i)});
        all.push_back({"shadow" + std::to_string(i), MakeBlockShadowSprite(i)});
        all.push_back({"preview" + std::to_string(i), MakeBlockPreviewSprite(i)});
    }
    all.push_back({"shard", MakeShardSprite()});
    all.push_back({"panel", MakeBoardPanelSprite()});
    all.push_back({"cell", MakeEmptyCellSprite()});
    all.push_back({"background", MakeBackgroundSprite()});
    all.push_back({"pill", MakePillButtonSprite()});
    all.push_back({"round", MakeRoundButtonSprite()});
    all.push_back({"crown", MakeCrownIconSprite()});
    all.push_back({"pause", MakePauseIconSprite()});
    return all;
}

// Rows are stored top to bottom with four bytes per pixel: in a sprite 100 wide, (2, 1) starts at
// byte (100 + 2) * 4 = 408. Coordinates are not checked, and the pointer is good only as long as
// the sprite's buffer.
const uint8_t* Pixel(const Sprite& s, int x, int y) {
    return &s.rgba[size_t(y * s.width + x) * 4];
}

// Draws a sprite onto a straight-alpha RGBA sheet at (ox, oy), scaled by 1/`shrink`
// (box filter), blended over what is there.
void Stamp(Sprite& sheet, const Sprite& s, int ox, int oy, int shrink) {
    // The division drops leftover columns and rows when the size is no multiple of `shrink`.
    for (int y = 0; y < s.height / shrink; ++y)
        for (int x = 0; x < s.width / shrink; ++x) {
            // Colour is summed weighted by alpha, so clear pixels do not tint the average. With
            // `shrink` 2, one opaque red pixel and three clear ones give acc[0] = 255 and acc[3] =
            // 1: still full red, at a quarter of the opacity.
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < shrink; ++j)
                for (int i = 0; i < shrink; ++i) {
                    const uint8_t* p = Pixel(s, x * shrink + i, y * shrink + j);
                    const float a = p[3] / 255.f;
                    for (int k = 0; k < 3; ++k)
                        acc[k] += p[k] * a;
                    acc[3] += a;
                }
            const int tx = ox + x, ty = oy + y;
            // Clips pixel by pixel, so a sprite may hang over the edge of the sheet.
            if (tx < 0 || ty < 0 || tx >= sheet.width || ty >= sheet.height)
                continue;
            uint8_t* d = &sheet.rgba[size_t(ty * sheet.width + tx) * 4];
            const float a = acc[3] / float(shrink * shrink);
            for (int k = 0; k < 3; ++k) {
                // A fully clear box has no colour to recover; the test avoids dividing by zero.
                const float src = acc[3] > 0 ? acc[k] / acc[3] : 0;
                // The quarter-opaque red over white gives green 0 * 0.25 + 255 * 0.75, rounded to
                // 191. The sheet's own alpha is neither read nor written, so the sheet has to
                // start out opaque.
                d[k] = uint8_t(std::lround(src * a + d[k] * (1 - a)));
            }
        }
}

TEST(Sprites, BlocksAreRoundedOpaqueJewelsOfDistinctColours) {
    // Holds each centre colour once, so its final size equals the family count only if no two
    // families share one.
    std::set<std::tuple<int, int, int>> centres;
    for (int f = 0; f < kBlockFamilyCount; ++f) {
        const Sprite& s = *MakeBlockSprite(f);
        ASSERT_EQ(kBlockSpritePixels, s.width);
        ASSERT_EQ(kBlockSpritePixels, s.height);
        ASSERT_EQ(size_t(s.width * s.height * 4), s.rgba.size());
        EXPECT_EQ(0, Pixel(s, 0, 0)[3]) << "corner of family " << f;
        EXPECT_EQ(0, Pixel(s, s.width - 2, s.height - 2)[3]) << "corner of family " << f;
        const uint8_t* mid = Pixel(s, s.width / 2, s.height / 2);
        EXPECT_EQ(255, mid[3]) << "centre of family " << f;
        centres.insert({mid[0], mid[1], mid[2]});
        // Lighter at the top than at the bottom (inside the rim and gloss).
        const uint8_t* top = Pixel(s, s.width / 2, s.height * 2 / 5);
        // The sum of the three channels stands for brightness, which lets one check serve every
        // hue.
        const uint8_t* low = Pixel(s, s.width / 2, s.height * 4 / 5);
        EXPECT_GT(top[0] + top[1] + top[2], low[0] + low[1] + low[2]) << "family " << f;
        // The rim: an edge pixel on the side is darker than the body beside it.
        const uint8_t* rim = Pixel(s, 3, s.height / 2);
        const uint8_t* in = Pixel(s, 12, s.height / 2);
        EXPECT_LT(rim[0] + rim[1] + rim[2], in[0] + in[1] + in[2]) << "family " << f;
    }
    EXPECT_EQ(size_t(kBlockFamilyCount), centres.size());
}

TEST(Sprites, TheAppIconIsTheTitlesJewelDrawnAtEachSize) {
    const Sprite& block = *MakeBlockSprite(kTitleJewelFamily);
    for (int size : {48, 512}) {
        const SpriteRef picture = MakeAppIconSprite(size);
        const Sprite& icon = *picture;
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        EXPECT_EQ(Pixel(icon, 0, 0)[3], 0) << "rounded corners";
        // The same colours as the block at the same place, whatever the size.
        for (float f : {0.5f, 0.75f}) {
            const uint8_t* a = Pixel(icon, int(f * size), int(f * size));
            const uint8_t* b = Pixel(block, int(f * block.width), int(f * block.height));
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(a[k], b[k], 8) << size << " at " << f << " channel " << k;
        }
    }
}

TEST(Sprites, EdgesAreAntiAliased) {
    // The rounded corner's arc is drawn with partly covered pixels, a band about one pixel
    // wide (so a few dozen in a 24-pixel corner), not a stair of fully on and off ones.
    const Sprite& s = *MakeBlockSprite(0);
    int partial = 0;
    // The window reaches a little past the 24-pixel corner. A quarter circle of that radius is
    // about 38 pixels long, which sits well between the limits of 20 and 80.
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x) {
            const uint8_t a = Pixel(s, x, y)[3];
            if (a > 0 && a < 255)
                ++partial;
        }
    EXPECT_GE(partial, 20);
    EXPECT_LE(partial, 80);
}

TEST(Sprites, ShadowIsTranslucentInsideABrightRim) {
    for (int f = 0; f < kBlockFamilyCount; ++f) {
        const Sprite& s = *MakeBlockShadowSprite(f);
        const uint8_t* mid = Pixel(s, s.width / 2, s.height / 2);
        // The middle must let the board show through yet remain visible: alpha from 41 to 159,
        // against more than 200 on the rim.
        EXPECT_LT(mid[3], 160) << "family " << f;
        EXPECT_GT(mid[3], 40) << "family " << f;
        EXPECT_GT(Pixel(s, 3, s.height / 2)[3], 200) << "family " << f;
    }
}

TEST(Sprites, FamilyNumbersWrapAndSpritesAreShared) {
    // Handles are compared, not pixels, so equality means one shared sprite.
    EXPECT_EQ(MakeBlockSprite(3), MakeBlockSprite(3 + kBlockFamilyCount));
    // Negative numbers wrap as well: -1 is the last family. A bare % would leave -1 negative in
    // C++.
    EXPECT_EQ(MakeBlockSprite(kBlockFamilyCount - 1), MakeBlockSprite(-1));
    EXPECT_NE(MakeBlockSprite(0), MakeBlockShadowSprite(0));
    EXPECT_NE(MakeBlockSprite(0), MakeBlockPreviewSprite(0));
    EXPECT_EQ(MakeBoardPanelSprite(), MakeBoardPanelSprite());
    // Two different sprites with the same id would collapse into one entry and make the set
    // smaller than the list.
    std::set<uint64_t> ids;
    for (const Named& n : AllSprites())
        ids.insert(n.sprite->id);
    EXPECT_EQ(AllSprites().size(), ids.size());
}

TEST(Sprites, NineSlicedSpritesHaveBordersThatFit) {
    for (const SpriteRef& s : {MakeBoardPanelSprite(), MakePillButtonSprite()}) {
        EXPECT_GT(s->border[0], 0) << s->name;
        // Left plus right, and below it top plus bottom, must stay under the full size so that at
        // least one pixel is left to stretch between them.
        EXPECT_LT(s->border[0] + s->border[2], s->width) << s->name;
        EXPECT_LT(s->border[1] + s->border[3], s->height) << s->name;
    }
    // The panel's straight edge is the rim colour #2B3266, its inside #1C2146.
    const Sprite& p = *MakeBoardPanelSprite();
    const uint8_t* rim = Pixel(p, p.width / 2, 0);
    EXPECT_EQ(0x2B, rim[0]);
    EXPECT_EQ(0x32, rim[1]);
    EXPECT_EQ(0x66, rim[2]);
    const uint8_t* in = Pixel(p, p.width / 2, p.height / 2);
    EXPECT_EQ(0x1C, in[0]);
    EXPECT_EQ(0x21, in[1]);
    EXPECT_EQ(0x46, in[2]);
}

TEST(Sprites, BackgroundRunsFromTheTopColourToTheBottomColour) {
    const Sprite& s = *MakeBackgroundSprite();
    const uint8_t* top = Pixel(s, s.width / 2, 0);
    const uint8_t* bottom = Pixel(s, s.width / 2, s.height - 1);
    // The tolerances allow for the gradient having already moved a little within the first row.
    EXPECT_NEAR(0x14, top[0], 2);
    EXPECT_NEAR(0x33, top[2], 3);
    // Blue falls from about 0x33 at the top to 0x1E or less, so a flat or reversed gradient fails.
    EXPECT_LE(bottom[2], 0x1E);
    EXPECT_EQ(255, bottom[3]);
}

TEST(Sprites, RegisteredAsAssets) {
    ResourceRegistry resources;
    RegisterSpriteAssets(resources);
    // Compares raw pointers: the registry must hand out the very sprite the maker returns, not an
    // equal copy.
    EXPECT_EQ(MakeBlockSprite(4).get(), resources.Load<Sprite>("Sprite/Block/4").get());
    EXPECT_EQ(MakeBlockShadowSprite(9).get(), resources.Load<Sprite>("Sprite/BlockShadow/9").get());
    EXPECT_EQ(MakeCrownIconSprite().get(), resources.Load<Sprite>("Sprite/Crown").get());
    EXPECT_TRUE(resources.Has<Sprite>("Sprite/Background"));
}

TEST(Canvas, PolygonCoversItsInsideOnly) {
    // The long side runs along x + y = 32. (6, 6) adds up to 12 and lies inside; (28, 28) adds up
    // to 56 and lies outside.
    static constexpr Pt kTriangle[] = {{2, 2}, {30, 2}, {2, 30}};
    Canvas c(32, 32);
    c.FillColor(Polygon{kTriangle}, Hex(0xFF0000));
    EXPECT_FLOAT_EQ(1, c.At(6, 6).a);
    EXPECT_FLOAT_EQ(0, c.At(28, 28).a);
    EXPECT_FLOAT_EQ(1, c.At(6, 6).r);
}

// Writes every sprite and a contact sheet (blocks on cells on the panel, over the
// background) when LB_SPRITE_DIR names a folder.
TEST(Canvas, PixelBytesAreClampedAndRoundedHalfAwayFromZero) {
    // Every few thousandth float from below 0 to above 1, against std::lround.
    const auto reference = [](float v) {
        return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    int differing = 0;
    for (float v = -0.01f; v < 1.01f; v = std::nextafter(v + 1e-7f, 2.0f))
        differing += ToPixelByte(v) != reference(v);
    // Around each half step, where rounding in float would carry the largest value below a
    // half up (0.49999997 to 1).
    for (int k = 0; k < 255; ++k) {
        const float half = (float(k) + 0.5f) / 255;
        for (float v : {std::nextafter(half, 0.0f), half, std::nextafter(half, 1.0f)})
            differing += ToPixelByte(v) != reference(v);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(ToPixelByte(0.5f), 128);  // 127.5 goes up
    EXPECT_EQ(ToPixelByte(std::nanf("")), 0);
    EXPECT_EQ(ToPixelByte(INFINITY), 255);
    EXPECT_EQ(ToPixelByte(-INFINITY), 0);
}

TEST(Sprites, WritePngsWhenAsked) {
    const char* dir = std::getenv("LB_SPRITE_DIR");
    if (!dir)
        GTEST_SKIP() << "LB_SPRITE_DIR not set";
    const std::filesystem::path out(dir);
    std::filesystem::create_directories(out);
    for (const Named& n : AllSprites())
        ASSERT_TRUE(sdl::SaveSpritePng(*n.sprite, out / (n.name + ".png"))) << n.name;

    // The sheet at 1 px per unit: 640 x 560, board panel with a 4 x 4 corner of cells.
    Sprite sheet;
    sheet.width = 640;
    sheet.height = 560;
    sheet.rgba.assign(size_t(sheet.width * sheet.height) * 4, 255);
    const Sprite& bg = *MakeBackgroundSprite();
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            const uint8_t* p = Pixel(bg, x * bg.width / sheet.width, y * bg.height / 1136);
            std::copy(p, p + 4, &sheet.rgba[size_t(y * sheet.width + x) * 4]);
        }
    // The panel, drawn whole at 2x its sprite (a stand-in for nine-slicing).
    Canvas panel(600, 300);
    panel.FillColor(RoundRect{0, 0, 600, 300, 24}, Hex(0x1C2146));
    panel.FillColor(InnerRing{RoundRect{0, 0, 600, 300, 24}, 2}, Hex(0x2B3266));
    Stamp(sheet, *panel.ToSprite("p"), 20, 20, 1);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 8; ++col) {
            const int x = 34 + col * 70, y = 34 + row * 70;
            Stamp(sheet, *MakeEmptyCellSprite(), x, y, 2);
            const int f = (row * 8 + col) % 13;
            if (row == 0 && col < 8)
                Stamp(sheet, *MakeBlockSprite(col), x, y, 2);
            else if (row == 1)
                Stamp(sheet, *MakeBlockSprite(col + 2), x, y, 2);
            else if (row == 2 && col < 4)
                Stamp(sheet, *MakeBlockShadowSprite(5), x, y, 2);
            else if (row == 2)
                Stamp(sheet, *MakeBlockPreviewSprite(5), x, y, 2);
            else if (row == 3 && f % 3 == 0)
                Stamp(sheet, *MakeBlockSprite(f % 10), x, y, 2);
        }
    Stamp(sheet, *MakePillButtonSprite(), 30, 340, 1);
    Stamp(sheet, *MakeRoundButtonSprite(), 200, 340, 2);
    Stamp(sheet, *MakeCrownIconSprite(), 320, 350, 2);
    Stamp(sheet, *MakePauseIconSprite(), 380, 350, 2);
    for (int i = 0; i < 6; ++i)
        Stamp(sheet, *MakeShardSprite(), 440 + i * 30, 360, 1);
    ASSERT_TRUE(sdl::SaveSpritePng(sheet, out / "sheet.png"));
}

}  // namespace
}  // namespace lb::draw
