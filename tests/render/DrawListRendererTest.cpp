// Drawing hand-built draw lists: colours, letter-boxing, order, grey blend, fill, nine-slice,
// rotation and text placement, read back from the software renderer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/sdl/DrawListRenderer.h"
#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/GpuPainter.h"
#include "render/RenderFixture.h"

namespace lb {
namespace {

using test::Distance;
using test::Rgb;
using test::ToRgb;
using test::WorldPixel;

// Builds small draw lists by hand, draws them on a software window and compares pixels read back
// at chosen world positions with colours worked out in the test. World coordinates have their
// origin at the canvas centre with y up, and a rectangle is given by its lower left corner and
// size. The lists leave their clear colour at its default, which this constant has to equal. Some
// tests call the drawer or its painter directly to reach triangle drawing, partial redraws and
// other targets, and a second fixture runs the texture cache alone, where calls to EndFrame stand
// for passing time.
constexpr Color kBg = Color::Hex(0x0B0D1E);

// Leaves the sprite unset, which gives a plain coloured rectangle; tests that need an image set
// cmd.sprite afterwards and mostly pass white so that the tint leaves the picture's colours alone.
DrawCommand Solid(Rect r, Color c, Affine2 world = {}) {
    DrawCommand cmd;
    cmd.rect = r;
    cmd.color = c;
    cmd.world = world;
    return cmd;
}

// Pixels are four bytes in the order R, G, B, A. The colour is not premultiplied: the grey test
// expects 200 at alpha 128 to be multiplied by the alpha during drawing.
SpriteRef UniformSprite(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto s = std::make_shared<Sprite>();
    s->width = w, s->height = h;
    s->rgba.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < s->rgba.size(); i += 4) {
        s->rgba[i] = r, s->rgba[i + 1] = g, s->rgba[i + 2] = b, s->rgba[i + 3] = a;
    }
    return s;
}

class DrawListRendererTest : public test::RenderTest {
protected:
    void SetUp() override { OpenBackend(); }
};

TEST_F(DrawListRendererTest, LaterCommandsDrawOnTopOfEarlierOnes) {
    DrawList list;
    list.commands.push_back(Solid({-100, -100, 200, 200}, Color::Hex(0xF0506E)));
    list.commands.push_back(Solid({0, -50, 100, 100}, Color::Hex(0x3D8BFF)));
    auto img = Draw(list);
    // The squares overlap for x from 0 to 100. The point (-50, 0) lies in the first alone, (50, 0)
    // in both, and (200, 0) in neither.
    EXPECT_EQ(WorldPixel(img, {-50, 0}), ToRgb(Color::Hex(0xF0506E)));
    EXPECT_EQ(WorldPixel(img, {50, 0}), ToRgb(Color::Hex(0x3D8BFF)));
    EXPECT_EQ(WorldPixel(img, {200, 0}), ToRgb(kBg));
}

TEST(DrawListLetterBox, BarsTakeTheClearColourAndTheCanvasKeepsItsProportions) {
    // A square output: the 640 x 1136 canvas is 450 pixels wide, centred.
    test::TempDir dir;
    // The last argument 0 keeps a driver already chosen in the environment. The variable has to be
    // set before the video is opened.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    sdl::VideoOptions o{800, 800, "t", true, false, true};
    auto video = sdl::SdlVideo::Open(o);
    ASSERT_TRUE(video);
    sdl::SdlRenderBackend backend(video);
    DrawList list;
    list.commands.push_back(Solid({-320, -568, 640, 1136}, Color::Hex(0x2ED3A0)));
    // This strip runs past both sides of the canvas at mid height, so unclipped it would cover the
    // bar at pixel (10, 400).
    list.commands.push_back(Solid({-1000, -10, 2000, 20}, Color::White()));  // clipped
    backend.DrawFrame(list);
    auto img = backend.ReadPixels();
    ASSERT_TRUE(img);
    const Rgb bar = ToRgb(list.clearColor);
    EXPECT_EQ(test::PixelAt(*img, 10, 100), bar);
    EXPECT_EQ(test::PixelAt(*img, 790, 100), bar);
    EXPECT_EQ(test::PixelAt(*img, 10, 400), bar) << "drawing spilled into a bar";
    // The canvas is 640 x 800 / 1136 = 450.7 pixels wide, so it spans about 174.6 to 625.4; 180
    // and 620 lie just inside its edges.
    EXPECT_EQ(test::PixelAt(*img, 180, 100), ToRgb(Color::Hex(0x2ED3A0)));
    EXPECT_EQ(test::PixelAt(*img, 620, 100), ToRgb(Color::Hex(0x2ED3A0)));
    // The smaller ratio wins: 800 / 1136 = 0.704 for the height against 800 / 640 = 1.25 for the
    // width.
    EXPECT_EQ(backend.viewport().scale(), 800.0f / 1136.0f);
}

TEST_F(DrawListRendererTest, GreyBlendIsExactPerPixelForOpaqueAndTranslucentSprites) {
    // out = dst (1 - a) + a ((1 - g) colour + g luminance)
    struct Case {
        uint8_t alpha;
        float grey;
    };
    // Unturned images are drawn by copies, turned ones as triangles: both blend exactly.
    const Case cases[] = {{255, 0.5f}, {128, 0.5f}, {128, 0.25f}, {255, 1.0f}, {200, 0.0f}};
    // A turn of 0.01 degrees is enough to take the triangle path, yet the sampled centre stays
    // well inside the square.
    for (float turn : {0.0f, 0.01f})
        for (Case c : cases) {
            DrawList list;
            DrawCommand cmd =
                Solid({-100, -100, 200, 200}, Color::White(), Affine2::TRS({}, turn, {1, 1}));
            cmd.sprite = UniformSprite(4, 4, 200, 40, 40, c.alpha);
            cmd.grayscale = c.grey;
            list.commands.push_back(cmd);
            auto img = Draw(list);
            const float a = c.alpha / 255.0f;
            // The luminance of (200, 40, 40) is 59.8 + 23.48 + 4.56 = 87.84.
            const float y = 0.299f * 200 + 0.587f * 40 + 0.114f * 40;
            const Rgb bg = ToRgb(kBg);
            auto mix = [&](float channel, int dst) {
                // Grey is mixed in first and the result is then blended by alpha. With alpha 128,
                // grey 0.5 and background red 11: 11 x 0.498 + 0.502 x (100 + 43.92) = 77.7, so
                // red is 78.
                return int(std::lround(dst * (1 - a) + a * ((1 - c.grey) * channel + c.grey * y)));
            };
            const Rgb expected{mix(200, bg.r), mix(40, bg.g), mix(40, bg.b)};
            const Rgb got = WorldPixel(img, {0, 0});
            EXPECT_LE(Distance(got, expected), 3)
                << "turn " << turn << ", alpha " << int(c.alpha) << " grey " << c.grey
                << ": expected " << expected << ", got " << got;
        }
}

TEST_F(DrawListRendererTest, GreyOfASolidRectangleIsItsLuminance) {
    DrawList list;
    DrawCommand cmd = Solid({-100, -100, 200, 200}, Color::Hex(0xF0506E));
    cmd.grayscale = 1;
    list.commands.push_back(cmd);
    const Rgb got = WorldPixel(Draw(list), {0, 0});
    // At full grey no hue may remain, so the channels have to agree exactly; the tolerance below
    // is for the rounding of the luminance, 71.76 + 46.96 + 12.54 = 131.26.
    EXPECT_EQ(got.r, got.g);
    EXPECT_EQ(got.g, got.b);
    EXPECT_NEAR(got.r, int(0.299f * 0xF0 + 0.587f * 0x50 + 0.114f * 0x6E), 1);
}

TEST_F(DrawListRendererTest, FillAmountCutsTheImageFromTheLeft) {
    DrawList list;
    DrawCommand cmd = Solid({-200, -50, 400, 100}, Color::White());
    cmd.sprite = UniformSprite(8, 8, 255, 181, 71, 255);
    // A quarter of 400 units is 100, so the image ends at x = -100: -150 is inside the filled part
    // and -80 just past it.
    cmd.fillAmount = 0.25f;
    list.commands.push_back(cmd);
    auto img = Draw(list);
    EXPECT_EQ(WorldPixel(img, {-150, 0}), (Rgb{255, 181, 71}));
    EXPECT_EQ(WorldPixel(img, {-80, 0}), ToRgb(kBg));
    EXPECT_EQ(WorldPixel(img, {150, 0}), ToRgb(kBg));
}

TEST_F(DrawListRendererTest, NineSliceKeepsBordersAtTheirSize) {
    // A 48-pixel sprite: a 16-pixel red border around green. Stretched over 300 units the
    // border would be 100 units wide; sliced it stays 16.
    auto sprite = std::make_shared<Sprite>();
    sprite->width = sprite->height = 48;
    sprite->rgba.resize(48 * 48 * 4);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const bool border = x < 16 || y < 16 || x >= 32 || y >= 32;
            uint8_t* p = &sprite->rgba[size_t(y * 48 + x) * 4];
            p[0] = border ? 255 : 0, p[1] = border ? 0 : 255, p[2] = 0, p[3] = 255;
        }
    // All four borders are equal, so the test does not depend on which index belongs to which
    // side.
    for (int b = 0; b < 4; ++b)
        sprite->border[b] = 16;
    for (bool sliced : {true, false}) {
        DrawList list;
        DrawCommand cmd = Solid({-150, -150, 300, 300}, Color::White());
        cmd.sprite = sprite;
        cmd.sliced = sliced;
        list.commands.push_back(cmd);
        auto img = Draw(list);
        // Five units in from the left edge is border either way, so this holds for both modes and
        // shows that the image was drawn.
        EXPECT_EQ(WorldPixel(img, {-145, 0}), (Rgb{255, 0, 0})) << "sliced " << sliced;
        // The point is 40 units in from the left edge. Sliced, the border ends after 16 units and
        // the point is green; stretched, the border is 16 x 300 / 48 = 100 units wide and the
        // point is red.
        const Rgb inner = WorldPixel(img, {-110, 0});
        EXPECT_EQ(inner, sliced ? (Rgb{0, 255, 0}) : (Rgb{255, 0, 0})) << "sliced " << sliced;
    }
}

TEST_F(DrawListRendererTest, RotationAndScaleComeFromTheWorldMap) {
    DrawList list;
    // A 200-unit square turned 45 degrees: a diamond reaching 141 units from its centre.
    list.commands.push_back(
        Solid({-100, -100, 200, 200}, Color::Hex(0xA56BFF), Affine2::TRS({0, 250}, 45, {1, 1})));
    // A 100-unit square at twice the size.
    list.commands.push_back(
        Solid({-50, -50, 100, 100}, Color::Hex(0x3D8BFF), Affine2::TRS({0, -250}, 0, {2, 2})));
    // A bar turned 30 degrees anticlockwise (y up): its right end rises.
    auto bar = UniformSprite(8, 2, 255, 255, 255, 255);
    DrawCommand turned =
        Solid({-100, -10, 200, 20}, Color::Hex(0xFFB547), Affine2::TRS({0, -20}, 30, {1, 1}));
    turned.sprite = bar;
    list.commands.push_back(turned);
    auto img = Draw(list);
    const Rgb amber = ToRgb(Color::Hex(0xFFB547));
    // 80 units along an arm turned by 30 degrees is (69, 40) from the bar's centre. The matching
    // point at (69, -40) would be covered if the turn went the other way.
    EXPECT_EQ(WorldPixel(img, {69, -20 + 40}), amber);
    EXPECT_EQ(WorldPixel(img, {-69, -20 - 40}), amber);
    EXPECT_EQ(WorldPixel(img, {69, -20 - 40}), ToRgb(kBg));
    const Rgb purple = ToRgb(Color::Hex(0xA56BFF)), blue = ToRgb(Color::Hex(0x3D8BFF));
    EXPECT_EQ(WorldPixel(img, {0, 250}), purple);
    // 130 is below the diamond's reach of 141 but beyond the unturned square's 100, so this point
    // needs the rotation.
    EXPECT_EQ(WorldPixel(img, {0, 250 + 130}), purple);
    // Inside the unturned square, but outside the diamond, where |x| + |y| may not exceed 141 and
    // here is 180.
    EXPECT_EQ(WorldPixel(img, {90, 250 + 90}), ToRgb(kBg));
    // The doubled square reaches 100 units from its centre, so 90 is covered, which it would not
    // be at the original 50, and 110 is not.
    EXPECT_EQ(WorldPixel(img, {90, -250 + 90}), blue);
    EXPECT_EQ(WorldPixel(img, {110, -250}), ToRgb(kBg));
}

TEST_F(DrawListRendererTest, TextAlignsInsideItsRectangle) {
    struct Case {
        TextAnchor anchor;
        bool inkLeft, inkRight;
    };
    for (Case c :
         {Case{TextAnchor::MiddleLeft, true, false}, Case{TextAnchor::MiddleRight, false, true},
          Case{TextAnchor::MiddleCenter, false, false}}) {
        DrawList list;
        DrawCommand t;
        t.kind = DrawCommand::Kind::Text;
        t.text = "Hi";
        t.fontSize = 40;
        t.alignment = c.anchor;
        t.rect = {-250, -40, 500, 80};
        list.commands.push_back(t);
        auto img = Draw(list);
        const Rgb bg = ToRgb(kBg);
        // Each probe is 100 units wide: one at either end of the 500-unit box and one in its
        // middle, with gaps between them, so ink is found in the place the alignment calls for.
        const int left = test::CountDiffering(img, {-250, -40, 100, 80}, bg);
        const int right = test::CountDiffering(img, {150, -40, 100, 80}, bg);
        const int middle = test::CountDiffering(img, {-50, -40, 100, 80}, bg);
        EXPECT_EQ(left > 0, c.inkLeft) << "left ink " << left;
        EXPECT_EQ(right > 0, c.inkRight) << "right ink " << right;
        // For centred text both side probes must be empty, which a blank frame would also satisfy;
        // the middle probe proves that something was drawn.
        if (c.anchor == TextAnchor::MiddleCenter) {
            EXPECT_GT(middle, 0);
        }
    }
}

TEST_F(DrawListRendererTest, TextTexturesAreReusedUntilTheTextChanges) {
    DrawList list;
    DrawCommand t;
    t.kind = DrawCommand::Kind::Text;
    t.text = "Score 10";
    t.rect = {-200, -30, 400, 60};
    list.commands.push_back(t);
    m_backend->DrawFrame(list);
    list.commands[0].color.a = 0.5f;  // a fade reuses the texture
    m_backend->DrawFrame(list);
    // One entry after two draws shows that alpha is not part of what tells cached texts apart.
    EXPECT_EQ(m_backend->drawer().texts().size(), 1u);
    list.commands[0].text = "Score 20";
    m_backend->DrawFrame(list);
    // The old text's texture is still held beside the new one; it goes through lack of use, not
    // through being replaced.
    EXPECT_EQ(m_backend->drawer().texts().size(), 2u);
    // Unused textures are let go after a while.
    for (int i = 0; i < 200; ++i) {
        // Score 20 is drawn in each frame and so stays in use, while Score 10 is no longer asked
        // for and ages out.
        m_backend->DrawFrame(list);
        m_backend->drawer().EndFrame();
    }
    EXPECT_EQ(m_backend->drawer().texts().size(), 1u);
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

TEST_F(DrawListRendererTest, AnimatedTintsAndTurnsDoNotPileUpTextures) {
    // Each frame a new tint and a new angle: the copies made for them are let go again.
    DrawList list;
    DrawCommand cmd = Solid({-50, -50, 100, 100}, Color::White());
    cmd.sprite = UniformSprite(16, 16, 255, 255, 255, 255);
    list.commands.push_back(cmd);
    list.commands.push_back(cmd);
    for (int frame = 0; frame < 300; ++frame) {
        // The tint repeats after 256 frames, so 300 frames bring 256 different tints, and the
        // second command brings 300 different angles.
        list.commands[0].color = Color(float(frame % 256) / 255, 0.5f, 0.5f, 1);
        list.commands[1].world = Affine2::TRS({0, 200}, float(frame), {1, 1});
        m_backend->DrawFrame(list);
        m_backend->drawer().EndFrame();
    }
    // A cache that kept a copy for each tint and angle would end far above this bound. Size in
    // bytes is checked as well, since a few large copies could break that limit alone.
    EXPECT_LE(m_backend->drawer().sprites().size(), 80u);
    EXPECT_LE(m_backend->drawer().sprites().bytes(), sdl::SpriteTextures::kMaxBytes);
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

TEST_F(DrawListRendererTest, NineSlicePiecesMeetWithoutSeams) {
    // A uniform opaque panel sliced at fractional positions and scales: every pixel inside
    // it, slice lines included, is the panel's colour. Both the copy path of the software
    // renderer and the triangle path (as filtered renderers take it) are checked.
    auto sprite = std::make_shared<Sprite>(*UniformSprite(30, 30, 46, 211, 160, 255));
    // Unequal borders put the slice lines at uneven distances from the edges, so that they fall on
    // different fractions of a pixel.
    sprite->border[0] = 9, sprite->border[1] = 7, sprite->border[2] = 11, sprite->border[3] = 8;
    struct Case {
        Rect rect;
        Affine2 world;
    };
    // The cases cover no scale, an even scale and an uneven one. In the last, 40.5 x 39.3 units
    // become about 117.5 x 27.5, so pieces are stretched one way and squeezed the other.
    const Case cases[] = {
        {{-100.3f, -80.7f, 201.1f, 160.9f}, {}},
        {{-57.1f, -33.3f, 117.7f, 71.9f}, Affine2::TRS({3.3f, -7.7f}, 0, {1.37f, 1.37f})},
        {{-20.2f, -19.9f, 40.5f, 39.3f}, Affine2::TRS({-101.6f, 201.2f}, 0, {2.9f, 0.7f})},
    };
    // Declared before the renderer whose painter is given it, and therefore destroyed after it.
    sdl::FontLibrary fonts("en");
    sdl::DrawListRenderer triangles(std::make_unique<sdl::GpuPainter>(m_video->renderer(), fonts));
    const Rgb panel{46, 211, 160};
    for (bool copies : {true, false})
        for (const Case& c : cases) {
            DrawList list;
            DrawCommand cmd = Solid(c.rect, Color::White(), c.world);
            cmd.sprite = sprite;
            cmd.sliced = true;
            list.commands.push_back(cmd);
            if (copies) {
                m_backend->DrawFrame(list);
            } else {
                // This second drawer uses the same window renderer as the back end, so the back
                // end's ReadPixels below returns its output too.
                triangles.Draw(list, m_video->OutputSize());
            }
            auto img = m_backend->ReadPixels();
            ASSERT_TRUE(img);
            Viewport vp;
            vp.screen = {float(img->width), float(img->height)};
            // World y points up and screen y down, so the top left pixel comes from the corner at
            // y + height.
            const Vec2 tl = vp.WorldToScreen(c.world.Apply({c.rect.x, c.rect.y + c.rect.height}));
            const Vec2 br = vp.WorldToScreen(c.world.Apply({c.rect.x + c.rect.width, c.rect.y}));
            int wrong = 0;
            Rgb first;
            // The loop stays at least a pixel inside the panel, because pixels on its outer edge
            // may be partly covered and hold some background. Seams between the pieces lie further
            // in and are still visited.
            for (int y = int(std::ceil(tl.y)) + 1; y < int(br.y) - 1; ++y)
                for (int x = int(std::ceil(tl.x)) + 1; x < int(br.x) - 1; ++x)
                    if (const Rgb got = test::PixelAt(*img, x, y); Distance(got, panel) > 1) {
                        // The first wrong colour is kept for the message; later ones are just
                        // counted.
                        if (wrong++ == 0)
                            first = got;
                    }
            EXPECT_EQ(wrong, 0) << (copies ? "copies" : "triangles") << ", panel at " << c.rect.x
                                << ": expected " << panel << " everywhere, got " << first;
        }
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

TEST_F(DrawListRendererTest, WhollyTransparentImagesAreNeitherDrawnNorDamage) {
    // A clear picture stretched over the canvas at half alpha: a frame that adds it changes
    // nothing on screen, so drawing only the changes draws nothing.
    DrawList shown;
    shown.commands.push_back(Solid({-100, -100, 200, 200}, Color::Hex(0x3D8BFF)));
    DrawList list = shown;
    // The tint's half alpha alone would leave the image visible; it is the sprite's zero alpha
    // that makes the product nothing.
    DrawCommand clear = Solid({-320, -568, 640, 1136}, Color::White().WithAlpha(0.5f));
    clear.sprite = UniformSprite(2, 2, 0, 0, 0, 0);
    list.commands.push_back(clear);
    const Vec2 size = m_video->OutputSize();
    auto& drawer = m_backend->drawer();
    // The earlier list must be on the window first, since DrawChanges starts from what is already
    // shown there.
    drawer.Draw(shown, size);
    std::vector<SDL_Rect> dirty;
    // A true result means that the difference alone was drawn; the empty list of rectangles then
    // shows that the difference was nothing.
    ASSERT_TRUE(drawer.DrawChanges(list, shown, size, dirty)) << "drew the whole frame";
    EXPECT_TRUE(dirty.empty());
    auto img = m_backend->ReadPixels();
    ASSERT_TRUE(img);
    EXPECT_EQ(WorldPixel(*img, {0, 0}), ToRgb(Color::Hex(0x3D8BFF)));
    // The blue square has no sprite and needs no texture, so any entry here would have been made
    // for the clear picture.
    EXPECT_EQ(drawer.sprites().size(), 0u) << "no texture made for the clear picture";
}

/// A texture cache on a small software window, without a drawer around it.
class SpriteTexturesKeeping : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        m_video = test::OpenSoftwareVideo(64, 64);
        ASSERT_TRUE(m_video);
        m_textures = std::make_unique<sdl::SpriteTextures>(m_video->renderer());
    }
    // SDL destroys a renderer's textures together with the renderer, so the cache has to release
    // its own while the window is still open.
    void TearDown() override { m_textures.reset(); }
    std::shared_ptr<sdl::SdlVideo> m_video;
    std::unique_ptr<sdl::SpriteTextures> m_textures;
};

TEST_F(SpriteTexturesKeeping, WhatTheStaticLayerUsesOutlivesIdleFramesUntilTheNextKeeping) {
    sdl::SpriteTextures& textures = *m_textures;
    const SpriteRef background = UniformSprite(8, 8, 10, 20, 30, 255);
    const SpriteRef effect = UniformSprite(8, 8, 200, 20, 30, 255);
    // Copies fetched between StartKeeping and StopKeeping are held for the static layer, and
    // EndFrame does not drop them for lack of use. The effect is fetched after StopKeeping and
    // ages in the normal way.
    textures.StartKeeping();
    ASSERT_TRUE(textures.Get(*background, sdl::SpriteTextures::Variant::Colour, 0, 40, 40));
    textures.StopKeeping();
    ASSERT_TRUE(textures.Get(*effect, sdl::SpriteTextures::Variant::Colour, 0, 40, 40));
    for (int i = 0; i < 400; ++i)
        textures.EndFrame();
    EXPECT_EQ(textures.size(), 1u) << "the kept copy stays, the effect's copy goes";
    // Starting again ends the hold on the earlier set. Nothing is fetched before the stop, so the
    // background becomes an ordinary unused copy and the next 400 frames remove it.
    textures.StartKeeping();  // a new static layer that no longer uses it
    textures.StopKeeping();
    for (int i = 0; i < 400; ++i)
        textures.EndFrame();
    EXPECT_EQ(textures.size(), 0u);
}

TEST_F(SpriteTexturesKeeping, LargeCopiesGoAfterASecondUnusedSmallOnesStayLonger) {
    sdl::SpriteTextures& textures = *m_textures;
    const SpriteRef card = UniformSprite(8, 8, 10, 20, 30, 255);
    const SpriteRef icon = UniformSprite(8, 8, 200, 20, 30, 255);
    // A closed popup's card at 600 x 600 (1.4 MB) and an icon at 40 x 40.
    ASSERT_TRUE(textures.Get(*card, sdl::SpriteTextures::Variant::Colour, 0, 600, 600));
    ASSERT_TRUE(textures.Get(*icon, sdl::SpriteTextures::Variant::Colour, 0, 40, 40));
    // 61 frames are just over a second at 60 frames a second: long enough for the card's 600 x 600
    // x 4 = 1,440,000 bytes to go, but not for the icon's 6,400.
    for (int i = 0; i < 61; ++i)
        textures.EndFrame();
    EXPECT_EQ(textures.size(), 1u) << "the card's copy goes, the icon's stays";
    // The count alone does not tell which copy is left; a total below the large size shows that it
    // is the icon.
    EXPECT_LT(textures.bytes(), sdl::SpriteTextures::kLargeBytes);
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

TEST_F(DrawListRendererTest, OffScreenPicturesAndOtherFormatsAreDrawnByTheSoftwarePainter) {
    // A picture drawn off screen leaves the window as it was; a surface in a 16-bit format
    // (which the blending cannot draw on) gets the frame through a surface of the painter's.
    const Color red = Color::Hex(0xF0506E), blue = Color::Hex(0x3D8BFF);
    DrawList window, picture;
    window.commands.push_back(Solid({-100, -100, 200, 200}, blue));
    // The rectangle is half the canvas in each direction, so in a 90 x 160 picture it covers
    // roughly x 22 to 67 and y 40 to 120. The centre is therefore blended and the corner pixel
    // keeps the background.
    picture.commands.push_back(Solid({-160, -284, 320, 568}, red.WithAlpha(0.5f)));
    const auto before = Draw(window);
    const std::shared_ptr<Sprite> shot = m_backend->RenderToPicture(picture, 90, 160);
    ASSERT_TRUE(shot);
    const uint8_t* centre = &shot->rgba[(size_t(80) * 90 + 45) * 4];
    // At half alpha each channel is the mean of colour and background: (240 + 11) / 2 = 125, (80 +
    // 13) / 2 = 46 and (110 + 30) / 2 = 70.
    const Rgb half{(ToRgb(red).r + ToRgb(kBg).r) / 2, (ToRgb(red).g + ToRgb(kBg).g) / 2,
                   (ToRgb(red).b + ToRgb(kBg).b) / 2};
    EXPECT_LE(Distance({centre[0], centre[1], centre[2]}, half), 2);
    // The picture itself comes out opaque although what was drawn on it was translucent.
    EXPECT_EQ(centre[3], 255);
    EXPECT_EQ((Rgb{shot->rgba[0], shot->rgba[1], shot->rgba[2]}), ToRgb(kBg));
    const auto after = m_backend->ReadPixels();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->rgb, before.rgb) << "the off-screen picture was drawn into the window";

    SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, 90, 160, 16, SDL_PIXELFORMAT_RGB565);
    ASSERT_TRUE(narrow);
    auto& drawer = m_backend->drawer();
    // From here the painter draws on the surface instead of the window, until it is given null.
    ASSERT_TRUE(drawer.painter().DrawOnto(narrow));
    // The drawer is called directly, so the view is fitted to the target by hand: 90 / 160 =
    // 0.5625 is slightly narrower than 640 / 1136 = 0.5634.
    window.viewSize = Viewport::Expand(window.viewSize, {90, 160});
    drawer.Draw(window, {90, 160});
    // Hands the painter back to the window; this has to come before the surface is freed, or it
    // would be left with a dangling target.
    drawer.painter().DrawOnto(nullptr);
    auto pixel = [&](int x, int y) {
        Uint8 r, g, b;
        // The pitch counts bytes and may include padding, so the row is found in bytes before it
        // is read as 16-bit pixels.
        const auto* row = static_cast<const uint8_t*>(narrow->pixels) + y * narrow->pitch;
        SDL_GetRGB(reinterpret_cast<const uint16_t*>(row)[x], narrow->format, &r, &g, &b);
        return Rgb{r, g, b};
    };
    // RGB565 keeps five bits of red and blue, which is a step of about 8: a red of 61 is stored as
    // 7 and reads back near 57.
    EXPECT_LE(Distance(pixel(45, 80), ToRgb(blue)), 8);
    EXPECT_LE(Distance(pixel(2, 2), ToRgb(kBg)), 8);
    SDL_FreeSurface(narrow);
}

}  // namespace
}  // namespace lb
