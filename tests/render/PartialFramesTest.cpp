// Runs of consecutive frames that draw only what changed, each compared pixel for pixel with
// the same frame drawn whole in a second window: pictures moving, appearing, vanishing,
// turning, growing and greying, a text counting, and the static layer changing under them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/platform/sdl/DrawListRenderer.h"
#include "render/RenderFixture.h"

namespace lb {
namespace {

using test::Rgb;

constexpr int kFrames = 45;
// The frame whose background changes: drawn whole, the frames after it partly again.
constexpr int kNewBackground = 32;

/// The grey amount of the greying picture in frame `i`: rising, then standing at a half
/// while the spark crosses it (frames then draw parts of a grey picture).
float GreyAt(int i) {
    return std::min(0.5f, float(i) / 30.0f);
}

/// A picture with a soft round edge: colour varies across it, alpha falls off outwards.
SpriteRef Blob(int size, uint8_t r, uint8_t g, uint8_t b) {
    auto s = std::make_shared<Sprite>();
    s->width = s->height = size;
    s->rgba.resize(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy) * 2;
            uint8_t* p = &s->rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = uint8_t(r * (0.6f + 0.4f * float(x) / float(size)));
            p[1] = g, p[2] = uint8_t(b * (0.6f + 0.4f * float(y) / float(size)));
            p[3] = uint8_t(std::clamp(1.2f - d, 0.0f, 1.0f) * 255);
        }
    return s;
}

SpriteRef Uniform(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    auto s = std::make_shared<Sprite>();
    s->width = w, s->height = h;
    s->rgba.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < s->rgba.size(); i += 4)
        s->rgba[i] = r, s->rgba[i + 1] = g, s->rgba[i + 2] = b, s->rgba[i + 3] = a;
    return s;
}

/// Three upright stripes, pure red, green and blue, 8 pixels each.
SpriteRef Stripes() {
    auto s = std::make_shared<Sprite>();
    s->width = 24, s->height = 8;
    s->rgba.assign(24 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 24; ++x) {
            uint8_t* p = &s->rgba[(size_t(y) * 24 + size_t(x)) * 4];
            p[x / 8] = 255;
            p[3] = 255;
        }
    return s;
}

class PartialFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        m_partialVideo = test::OpenSoftwareVideo(360, 640);
        m_wholeVideo = test::OpenSoftwareVideo(360, 640);
        ASSERT_TRUE(m_partialVideo && m_wholeVideo) << "no renderer";
        m_partial = std::make_unique<sdl::SdlRenderBackend>(m_partialVideo);
        m_whole = std::make_unique<sdl::SdlRenderBackend>(m_wholeVideo);
    }
    void TearDown() override {
        m_partial.reset();
        m_whole.reset();
    }

    /// Frame `i` of the scene: a background picture, a nine-slice board, its cells and two
    /// markers, which settle into the static layer and leave it when they change; after them
    /// what moves.
    DrawList Frame(int i) const {
        DrawList list;
        list.commands.push_back(
            test::ImageCommand({-320, -568, 640, 1136}, m_background, {},
                               i >= kNewBackground ? Color(0.7f, 0.9f, 1) : Color::White()));
        // The board shakes (frames 18 to 21) and one cell changes colour at frame 12.
        const float shake = i >= 18 && i < 22 ? (i % 2 ? 3.5f : -2.25f) : 0.0f;
        DrawCommand board = test::ImageCommand({-200, -200, 400, 400}, m_panel,
                                               Affine2::TRS({shake, 0}, 0, {1, 1}));
        board.sliced = true;
        list.commands.push_back(board);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                const bool changed = i >= 12 && r == 1 && c == 2;
                DrawCommand cell = test::ImageCommand(
                    {-170.0f + 85 * c + shake, -170.0f + 85 * r, 70, 70}, changed ? m_red : m_cell);
                list.commands.push_back(cell);
            }
        // A dot that appears (frame 14) and goes (frame 28) between commands that stay.
        if (i >= 14 && i < 28)
            list.commands.push_back(
                test::ImageCommand({-230, 240, 24, 24}, m_red, {}, Color(1, 1, 1, 0.6f)));
        // A marker in the static layer that jumps from one corner of the board to the other
        // (frame 26), and a badge that appears (frame 8) and goes (frame 30).
        DrawCommand marker =
            test::ImageCommand(i < 26 ? Rect{-175, -175, 30, 30} : Rect{145, 145, 30, 30}, m_red);
        list.commands.push_back(marker);
        if (i >= 8 && i < 30) {
            DrawCommand badge = test::ImageCommand({220, -60, 60, 60}, m_blob);
            list.commands.push_back(badge);
        }
        // A piece dragged across the board, a fraction of a pixel a frame.
        list.commands.push_back(
            test::ImageCommand({-40, -40, 80, 80}, m_blob,
                               Affine2::TRS({-150.0f + 7.37f * i, 30.0f - 2.1f * i}, 0, {1, 1})));
        // A picture appearing (frame 5) and vanishing (frame 25), tinted and faded.
        if (i >= 5 && i < 25)
            list.commands.push_back(test::ImageCommand(
                {-60, 250, 120, 120}, m_blob, {}, Color(1.0f, 0.8f, 0.6f, 0.3f + 0.02f * (i - 5))));
        // A turning shard and a picture growing (scale animation, sampled on the fly).
        list.commands.push_back(test::ImageCommand({-20, -20, 40, 40}, m_blob,
                                                   Affine2::TRS({120, -300}, 9.0f * i, {1, 1})));
        DrawCommand pulse =
            test::ImageCommand({-30, -30, 60, 60}, m_blob,
                               Affine2::TRS({-150, -320}, 0, {1.0f + 0.03f * i, 1.0f + 0.03f * i}));
        pulse.resizing = true;
        list.commands.push_back(pulse);
        // A picture greying (a game over's fade) and one already grey.
        DrawCommand fading = test::ImageCommand({60, -480, 110, 100}, m_stripes);
        fading.grayscale = GreyAt(i);
        list.commands.push_back(fading);
        DrawCommand grey = test::ImageCommand({-170, -480, 110, 100}, m_stripes);
        grey.grayscale = 1;
        grey.color = Color(1, 1, 1, i % 7 == 3 ? 0.9f : 1.0f);
        list.commands.push_back(grey);
        // A spark crossing the greying picture, so that frames draw parts of it.
        list.commands.push_back(
            test::ImageCommand({-4, -4, 8, 8}, m_blob,
                               Affine2::TRS({40.0f + 3.3f * i, -440.0f + (i % 5)}, 0, {1, 1})));
        // A score counting up every third frame.
        DrawCommand score;
        score.kind = DrawCommand::Kind::Text;
        score.rect = {-150, 400, 300, 80};
        score.text = std::to_string(100 + (i / 3) * 10);
        score.fontSize = 48;
        score.color = Color::Hex(0xFFE066);
        list.commands.push_back(score);
        return list;
    }

    SpriteRef m_background = Blob(64, 30, 40, 90);
    SpriteRef m_panel = test::FramedSprite(24, 6, 0xDCC8A0, 0x283C5A, 200);
    SpriteRef m_cell = Uniform(8, 8, 60, 70, 110);
    SpriteRef m_red = Uniform(8, 8, 230, 60, 60);
    SpriteRef m_blob = Blob(48, 250, 180, 60);
    SpriteRef m_stripes = Stripes();
    std::shared_ptr<sdl::SdlVideo> m_partialVideo, m_wholeVideo;
    std::unique_ptr<sdl::SdlRenderBackend> m_partial, m_whole;
};

TEST_F(PartialFramesTest, ConsecutivePartialFramesMatchWholeFrames) {
    const Vec2 size = m_partialVideo->OutputSize();
    auto& drawer = m_partial->drawer();
    DrawList shown = Frame(0);
    // Twice: the static layer then settles in the partial frames that follow.
    for (int k = 0; k < 2; ++k) {
        drawer.Draw(shown, size);
        drawer.EndFrame();
    }
    std::vector<SDL_Rect> dirty;
    for (int i = 1; i < kFrames; ++i) {
        const DrawList list = Frame(i);
        const bool partial = drawer.DrawChanges(list, shown, size, dirty);
        if (i == kNewBackground)
            ASSERT_FALSE(partial) << "a new background is drawn whole";
        else
            ASSERT_TRUE(partial) << "frame " << i << " was drawn whole";
        drawer.EndFrame();
        shown = list;
        m_whole->drawer().Draw(list, size);
        m_whole->drawer().EndFrame();
        const auto got = m_partial->ReadPixels();
        const auto want = m_whole->ReadPixels();
        ASSERT_TRUE(got && want);
        // Exactly the same pixels: every drawing path depends on what it draws, never on
        // the rectangle it is clipped to.
        int wrong = 0, fx = 0, fy = 0;
        for (int y = 0; y < want->height; ++y)
            for (int x = 0; x < want->width; ++x)
                if (test::PixelAt(*got, x, y) != test::PixelAt(*want, x, y) && wrong++ == 0)
                    fx = x, fy = y;
        ASSERT_EQ(wrong, 0) << "frame " << i << ": " << wrong << " pixels differ, first at (" << fx
                            << ", " << fy << "): expected " << test::PixelAt(*want, fx, fy)
                            << ", got " << test::PixelAt(*got, fx, fy);
        // The grey pictures against the blend's own definition: each colour moved towards
        // the luminance 0.299 r + 0.587 g + 0.114 b by the grey amount, read in the middle of
        // each stripe (tolerance 2 of 255).
        const float g = GreyAt(i);
        const float weights[3] = {0.299f, 0.587f, 0.114f};
        for (int stripe = 0; stripe < 3; ++stripe) {
            const float y = weights[stripe] * 255;
            int want3[3], full3[3];
            for (int c = 0; c < 3; ++c) {
                want3[c] = int(std::lround(c == stripe ? (1 - g) * 255 + g * y : g * y));
                full3[c] = int(std::lround(y));
            }
            const float x = -55 + (float(stripe) + 0.5f) * 110 / 3;
            const Rgb fading = test::WorldPixel(*want, {x + 115, -430});
            const Rgb expected{want3[0], want3[1], want3[2]};
            EXPECT_LE(test::Distance(fading, expected), 2)
                << "frame " << i << ", stripe " << stripe << ", grey " << g << ": expected "
                << expected << ", got " << fading;
            if (i % 7 != 3) {
                const Rgb grey = test::WorldPixel(*want, {x - 115, -430});
                const Rgb full{full3[0], full3[1], full3[2]};
                EXPECT_LE(test::Distance(grey, full), 2)
                    << "frame " << i << ", stripe " << stripe << ": expected " << full << ", got "
                    << grey;
            }
        }
    }
}

}  // namespace
}  // namespace lb
