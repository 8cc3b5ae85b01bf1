// The demo scene drawn off screen through the engine: colours where the scene puts its
// images, the grey material, rotation, scale, the faded group, sorting order and text ink.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/demo/DemoScene.h"
#include "engine/core/SceneManager.h"
#include "render/RenderFixture.h"

namespace lb {
namespace {

using test::Distance;
using test::Rgb;
using test::ToRgb;
using test::WorldPixel;

class DemoSceneRenderTest : public test::RenderTest {
protected:
    void SetUp() override {
        OpenVideo();
        m_engine->SetRenderBackend(std::make_unique<sdl::SdlRenderBackend>(m_video));
        demo::RegisterDemoScene(m_engine->scenes());
        ASSERT_TRUE(m_engine->scenes().LoadScene(demo::kSceneName));
        m_engine->StepFrames(3);
        auto img = ScreenCapture::CaptureFrame();
        ASSERT_TRUE(img.has_value());
        m_img = *img;
    }
    /// The block sprite's own colour at its centre.
    static Rgb BlockCentre(uint32_t rgb) {
        const SpriteRef s = demo::MakeBlockSprite(rgb);
        const uint8_t* p =
            &s->rgba[(size_t(s->height / 2) * size_t(s->width) + size_t(s->width / 2)) * 4];
        return {p[0], p[1], p[2]};
    }
    CapturedImage m_img;
};

TEST_F(DemoSceneRenderTest, ImagesShowTheirColourGreyAndGroupAlpha) {
    const Rgb ruby = BlockCentre(demo::kRuby);
    const Rgb opaque = WorldPixel(m_img, demo::kOpaqueBlock);
    EXPECT_LE(Distance(opaque, ruby), 6) << "expected " << ruby << ", got " << opaque;

    const float y = 0.299f * ruby.r + 0.587f * ruby.g + 0.114f * ruby.b;
    auto half = [&](int c) { return int(std::lround(0.5f * c + 0.5f * y)); };
    const Rgb greyExpected{half(ruby.r), half(ruby.g), half(ruby.b)};
    const Rgb grey = WorldPixel(m_img, demo::kGreyBlock);
    EXPECT_LE(Distance(grey, greyExpected), 6) << "expected " << greyExpected << ", got " << grey;

    // The faded block is half its colour over the background beside it.
    const Rgb emerald = BlockCentre(demo::kEmerald);
    const Rgb bg = WorldPixel(m_img, demo::kFadedBlock + Vec2{demo::kBlockSize, 0});
    const Rgb fadedExpected{(emerald.r + bg.r) / 2, (emerald.g + bg.g) / 2, (emerald.b + bg.b) / 2};
    const Rgb faded = WorldPixel(m_img, demo::kFadedBlock);
    EXPECT_LE(Distance(faded, fadedExpected), 6)
        << "expected " << fadedExpected << ", got " << faded;
}

TEST_F(DemoSceneRenderTest, RotatedAndScaledImagesCoverTheirTransformedShapes) {
    const float s = demo::kBlockSize;
    const Rgb bgRight = WorldPixel(m_img, {300, demo::kRotatedBlock.y});
    // Turned 30 degrees, the square leaves this corner of its unturned box empty...
    const Rgb corner = WorldPixel(m_img, demo::kRotatedBlock + Vec2{0.45f * s, 0.45f * s});
    EXPECT_LE(Distance(corner, bgRight), 8) << "corner " << corner << ", background " << bgRight;
    // ...and its centre is the block's colour.
    EXPECT_LE(Distance(WorldPixel(m_img, demo::kRotatedBlock), BlockCentre(demo::kAmethyst)), 6);
    // At 1.5 times its size the block reaches past its unscaled half width.
    const Rgb reach = WorldPixel(m_img, demo::kScaledBlock + Vec2{0.65f * s, 0});
    const Rgb bgLeft = WorldPixel(m_img, {-310, demo::kScaledBlock.y});
    EXPECT_GT(Distance(reach, bgLeft), 60) << "no block at 0.65 of its size: " << reach;
}

TEST_F(DemoSceneRenderTest, SortingOrderAndFillAmount) {
    // The badge's canvas sorts above the cover that follows it in the tree.
    EXPECT_EQ(WorldPixel(m_img, demo::kBadge), ToRgb(Color::Hex(demo::kAmber)));
    EXPECT_EQ(WorldPixel(m_img, demo::kBadge + Vec2{40, 0}), ToRgb(Color::Hex(demo::kCover)));
    const float left = demo::kFillBar.x - demo::kFillBarSize.x / 2;
    EXPECT_EQ(WorldPixel(m_img, {left + demo::kFillBarSize.x * 0.5f, demo::kFillBar.y}),
              ToRgb(Color::Hex(0x6EE7FF)));
    EXPECT_EQ(WorldPixel(m_img, {left + demo::kFillBarSize.x * 0.7f, demo::kFillBar.y}),
              ToRgb(Color::Hex(0x232A57)));
}

TEST_F(DemoSceneRenderTest, EveryScriptDrawsInk) {
    for (const demo::DemoText& t : demo::kTexts) {
        const Rect r{t.position.x - demo::kTextSize.x / 2, t.position.y - demo::kTextSize.y / 2,
                     demo::kTextSize.x, demo::kTextSize.y};
        const Rgb bg = WorldPixel(m_img, {-315, t.position.y});
        EXPECT_GT(test::CountDiffering(m_img, r, bg, 100), 150) << t.name << " drew no text";
    }
    // The rich label's gold run.
    const Rect rich{-290, demo::kRichText.y - 30, 580, 60};
    const Rgb gold = ToRgb(Color::Hex(demo::kGold));
    int goldPixels = 0;
    Viewport vp;
    vp.screen = {float(m_img.width), float(m_img.height)};
    const Vec2 a = vp.WorldToScreen({rich.x, rich.y + rich.height});
    const Vec2 b = vp.WorldToScreen({rich.x + rich.width, rich.y});
    for (int y = int(a.y); y < int(b.y); ++y)
        for (int x = int(a.x); x < int(b.x); ++x)
            if (Distance(test::PixelAt(m_img, x, y), gold) < 20)
                ++goldPixels;
    EXPECT_GT(goldPixels, 30);
}

TEST_F(DemoSceneRenderTest, CaptureWritesAPng) {
    const auto path = std::filesystem::path(LB_BINARY_DIR) / "render-demo.png";
    ASSERT_TRUE(ScreenCapture::CaptureToPng(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

}  // namespace
}  // namespace lb
