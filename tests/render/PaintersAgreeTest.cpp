// Both painters draw a table of commands, every kind with tints, grey, nine-slices, fills,
// clipping, turned and stretched pictures and texts, and must agree pixel for pixel within a
// stated tolerance: the software painter (copies and our own blending on the window surface)
// and the GPU painter (textured triangles), the latter rasterised here by SDL's software
// renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/DrawListRenderer.h"
#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/GpuPainter.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/platform/sdl/SoftwarePainter.h"
#include "render/RenderFixture.h"

namespace lb {
namespace {

SpriteRef Gradient(int w, int h, uint8_t alpha) {
    auto s = std::make_shared<Sprite>();
    s->width = w, s->height = h;
    s->rgba.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &s->rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(60 + 190 * x / std::max(1, w - 1));
            p[1] = uint8_t(220 - 160 * y / std::max(1, h - 1));
            p[2] = uint8_t(90 + 100 * (x + y) / std::max(1, w + h - 2));
            p[3] = alpha;
        }
    return s;
}

DrawCommand Text(std::string text, Rect r, Affine2 world = {}) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = std::move(text);
    cmd.rect = r;
    cmd.world = world;
    cmd.fontSize = 56;
    cmd.color = Color::Hex(0xFFE066);
    return cmd;
}

// The tolerance, in steps of 255 of a channel, for the pixels inside a shape: 4 where both
// sample a picture at or above its size; 20 for pictures drawn smaller than their pixels (the
// software painter averages them by area, the GPU one filters four pixels); 32 for turned
// ones (SDL's software rasteriser, which stands in for the GPU here, samples triangles at the
// nearest pixel). At the edges the painters round differently: about one pixel all round.
constexpr int kSame = 4, kMinified = 20, kTurned = 32;
// Turned texts: the software painter samples the text's picture bilinearly with soft edges,
// the stand-in at the nearest pixel. On strokes a pixel or two wide that moves a channel by
// up to a fifth, and the soft edges reach a pixel further along every stroke.
constexpr int kTurnedText = 56;

struct Case {
    const char* what;
    DrawCommand cmd;
    int tolerance = kSame;
    // How far the places the painters cover may differ: this many pixels along a side of a
    // square of the drawn area.
    double fringe = 5;
};

class PaintersAgreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        for (auto* v : {&m_softwareVideo, &m_gpuVideo}) {
            *v = test::OpenSoftwareVideo(360, 640);
            ASSERT_TRUE(*v) << "no renderer";
        }
        m_software = std::make_unique<sdl::DrawListRenderer>(
            std::make_unique<sdl::SoftwarePainter>(*m_softwareVideo, m_fonts));
        m_gpu = std::make_unique<sdl::DrawListRenderer>(
            std::make_unique<sdl::GpuPainter>(m_gpuVideo->renderer(), m_fonts));
    }
    CapturedImage Draw(sdl::DrawListRenderer& painter, sdl::SdlVideo& video, const DrawList& list) {
        painter.Draw(list, video.OutputSize());
        CapturedImage img;
        img.width = 360, img.height = 640;
        img.rgb.resize(size_t(img.width) * size_t(img.height) * 3);
        EXPECT_EQ(SDL_RenderReadPixels(video.renderer(), nullptr, SDL_PIXELFORMAT_RGB24,
                                       img.rgb.data(), img.width * 3),
                  0);
        return img;
    }

    sdl::FontLibrary m_fonts;
    std::shared_ptr<sdl::SdlVideo> m_softwareVideo, m_gpuVideo;
    std::unique_ptr<sdl::DrawListRenderer> m_software, m_gpu;
};

TEST_F(PaintersAgreeTest, EveryKindOfCommandLooksTheSameFromBothPainters) {
    const SpriteRef opaque = Gradient(40, 30, 255), translucent = Gradient(40, 30, 150);
    const SpriteRef small = Gradient(6, 5, 255),
                    frame = test::FramedSprite(32, 8, 0xF0BE50, 0x1E3278, 160);
    const Affine2 turn = Affine2::TRS({20, -30}, 27, {1, 1});
    std::vector<Case> cases;
    auto add = [&](const char* what, DrawCommand cmd, int tolerance = kSame, double fringe = 5) {
        cases.push_back({what, std::move(cmd), tolerance, fringe});
    };
    DrawCommand solid =
        test::ImageCommand({-150, -120, 300, 240}, nullptr, {}, Color::Hex(0xF0506E));
    add("solid", solid);
    solid.color = Color::Hex(0x3D8BFF, 0.45f);
    add("solid, translucent", solid);
    solid.grayscale = 0.6f;
    add("solid, translucent, partly grey", solid);
    add("picture at its own size", test::ImageCommand({-20, -15, 40, 30}, opaque), kMinified);
    add("picture magnified", test::ImageCommand({-150, -110, 300, 220}, opaque));
    add("picture minified", test::ImageCommand({-12, -9, 24, 18}, opaque), kMinified);
    add("tiny picture stretched far", test::ImageCommand({-160, -100, 320, 200}, small));
    add("translucent picture", test::ImageCommand({-150, -110, 300, 220}, translucent));
    add("tinted", test::ImageCommand({-150, -110, 300, 220}, opaque, {}, Color(1.0f, 0.6f, 0.3f)));
    add("faded", test::ImageCommand({-150, -110, 300, 220}, opaque, {}, Color(1, 1, 1, 0.4f)));
    add("tinted and faded",
        test::ImageCommand({-150, -110, 300, 220}, translucent, {}, Color(0.5f, 1, 0.8f, 0.7f)));
    for (float grey : {0.25f, 0.5f, 1.0f}) {
        DrawCommand g =
            test::ImageCommand({-150, -110, 300, 220}, translucent, {}, Color(1, 0.9f, 0.8f));
        g.grayscale = grey;
        cases.push_back({grey < 1 ? "partly grey" : "fully grey", g});
        // A strong tint is greyed with the picture: the grey of the tinted colour.
        g.color = Color(0.3f, 0.5f, 1, 0.9f);
        cases.push_back({grey < 1 ? "partly grey, tinted blue" : "fully grey, tinted blue", g});
    }
    DrawCommand sliced = test::ImageCommand({-160, -90, 320, 180}, frame);
    sliced.sliced = true;
    add("nine-slice", sliced);
    sliced.rect = {-10, -6, 20, 12};
    add("nine-slice smaller than its borders", sliced);
    sliced.rect = {-160, -90, 320, 180};
    sliced.grayscale = 0.5f;
    sliced.color = Color(1, 1, 1, 0.8f);
    add("nine-slice, grey and faded", sliced);
    DrawCommand filled = test::ImageCommand({-150, -110, 300, 220}, opaque);
    filled.fillAmount = 0.6f;
    add("filled 60 % from the left", filled);
    add("clipped by the canvas", test::ImageCommand({180, 400, 300, 300}, opaque));
    add("turned", test::ImageCommand({-60, -45, 120, 90}, opaque, turn), kTurned);
    add("turned and scaled",
        test::ImageCommand({-60, -45, 120, 90}, translucent,
                           Affine2::TRS({0, 0}, -63, {1.7f, 0.8f})),
        kTurned);
    DrawCommand turnedGrey =
        test::ImageCommand({-60, -45, 120, 90}, opaque, turn, Color(1, 1, 1, 0.9f));
    turnedGrey.grayscale = 0.5f;
    add("turned, grey and faded", turnedGrey, kTurned);
    DrawCommand resizing = test::ImageCommand({-100, -75, 200, 150}, translucent,
                                              Affine2::TRS({0, 0}, 0, {1.13f, 1.13f}));
    resizing.resizing = true;
    add("resizing (sampled on the fly)", resizing);
    add("text", Text("Lustre 123", {-170, -60, 340, 120}));
    add("text, faded", [&] {
        DrawCommand t = Text("Score", {-170, -60, 340, 120});
        t.color.a = 0.5f;
        return t;
    }());
    add("text, turned", Text("Blocks", {-170, -60, 340, 120}, Affine2::TRS({}, 15, {1, 1})),
        kTurnedText, 10);

    for (const Case& c : cases) {
        DrawList list;
        list.viewSize = Viewport::Expand(list.viewSize, {360, 640});  // no bars
        // A backdrop of stripes on whole pixels (both painters fill those alike), so that
        // blending shows.
        for (int k = 0; k < 4; ++k)
            list.commands.push_back(
                test::ImageCommand({-320.0f + 160 * k, -600, 160, 1200}, nullptr, {},
                                   Color::Hex(0x203050u + 0x301808u * uint32_t(k))));
        list.commands.push_back(c.cmd);
        const CapturedImage soft = Draw(*m_software, *m_softwareVideo, list);
        const CapturedImage gpu = Draw(*m_gpu, *m_gpuVideo, list);
        DrawList backdrop = list;
        backdrop.commands.pop_back();
        const CapturedImage softUnder = Draw(*m_software, *m_softwareVideo, backdrop);
        const CapturedImage gpuUnder = Draw(*m_gpu, *m_gpuVideo, backdrop);
        // Drawn: where either painter changed the backdrop. Inside: drawn pixels whose eight
        // neighbours are drawn by both (edges are rounded to whole pixels by the software
        // painter, covered by pixel centres by the GPU one).
        const int w = soft.width, h = soft.height;
        std::vector<uint8_t> mark(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                mark[size_t(y) * size_t(w) + size_t(x)] =
                    uint8_t((test::PixelAt(softUnder, x, y) != test::PixelAt(soft, x, y)) |
                            (test::PixelAt(gpuUnder, x, y) != test::PixelAt(gpu, x, y)) << 1);
        int drawn = 0, inside = 0, beyond = 0, worst = 0, wx = 0, wy = 0, oneSided = 0;
        for (int y = 1; y + 1 < h; ++y)
            for (int x = 1; x + 1 < w; ++x) {
                const uint8_t m = mark[size_t(y) * size_t(w) + size_t(x)];
                if (!m)
                    continue;
                ++drawn;
                oneSided += m != 3;
                bool all = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        all = all && mark[size_t(y + dy) * size_t(w) + size_t(x + dx)] == 3;
                if (!all)
                    continue;
                ++inside;
                const int d = test::Distance(test::PixelAt(soft, x, y), test::PixelAt(gpu, x, y));
                beyond += d > c.tolerance;
                if (d > worst)
                    worst = d, wx = x, wy = y;
            }
        EXPECT_EQ(beyond, 0) << c.what << ": " << beyond << " of " << inside
                             << " pixels inside differ by more than " << c.tolerance
                             << ", the most (" << worst << ") at (" << wx << ", " << wy << ")";
        EXPECT_LE(oneSided, c.fringe * std::sqrt(double(drawn)) + 10)
            << c.what << ": the painters cover different places";
        EXPECT_GT(drawn, 50) << c.what << ": nothing was drawn";
    }
}

TEST_F(PaintersAgreeTest, TheGpuPainterDrawsRunsOfSmallPicturesAndTextsInOneCall) {
    // Forty different small pictures, tinted and faded each its own way, in the order a
    // board draws its cells: they share atlas pages, so the GPU painter draws them all in
    // one call after the clear; the software painter makes no such calls at all.
    DrawList list;
    list.viewSize = Viewport::Expand(list.viewSize, {360, 640});
    std::vector<SpriteRef> sprites;
    for (int k = 0; k < 40; ++k) {
        sprites.push_back(Gradient(8 + k % 7, 6 + k % 5, uint8_t(120 + k * 3)));
        list.commands.push_back(test::ImageCommand(
            {-300.0f + 60 * float(k % 10), -200.0f + 60 * float(k / 10), 50, 50}, sprites.back(),
            {}, Color(1, 1 - 0.02f * float(k), 1, 1 - 0.01f * float(k))));
    }
    const CapturedImage gpu = Draw(*m_gpu, *m_gpuVideo, list);
    EXPECT_EQ(m_gpu->counts().drawCalls, 2) << "the clear and one call for the pictures";
    EXPECT_EQ(m_gpu->counts().textureSwitches, 1);
    const CapturedImage soft = Draw(*m_software, *m_softwareVideo, list);
    // The same pictures as the software painter's, in the middle of each.
    for (int k = 0; k < 40; ++k) {
        const Vec2 centre{-275.0f + 60 * float(k % 10), -175.0f + 60 * float(k / 10)};
        EXPECT_LE(test::Distance(test::WorldPixel(gpu, centre), test::WorldPixel(soft, centre)),
                  kSame)
            << "picture " << k;
    }
    // Texts among them share the pages too: still one call.
    for (int k = 0; k < 10; ++k)
        list.commands.insert(list.commands.begin() + 4 * k,
                             Text(std::to_string(k), {-300.0f + 60 * float(k), 100, 50, 50}));
    Draw(*m_gpu, *m_gpuVideo, list);
    EXPECT_EQ(m_gpu->counts().drawCalls, 2) << "pictures and texts in one call";
    // A board greying, each picture at its own amount (and a fully grey one): their looks
    // are baked onto one page of their own, so one call again, with the software painter's
    // exact blend at the middle of each.
    list.commands.resize(40);
    for (int k = 0; k < 40; ++k)
        list.commands[size_t(k)] = test::ImageCommand(
            {-300.0f + 60 * float(k % 10), -200.0f + 60 * float(k / 10), 50, 50},
            sprites[size_t(k)], {}, Color(1, 1 - 0.02f * float(k), 1, 1 - 0.01f * float(k)));
    for (int k = 0; k < 40; ++k)
        list.commands[size_t(k)].grayscale = k == 39 ? 1.0f : 0.025f * float(k + 1);
    const CapturedImage greyGpu = Draw(*m_gpu, *m_gpuVideo, list);
    EXPECT_EQ(m_gpu->counts().drawCalls, 2) << "a greying board in one call";
    const CapturedImage greySoft = Draw(*m_software, *m_softwareVideo, list);
    for (int k = 0; k < 40; ++k) {
        const Vec2 centre{-275.0f + 60 * float(k % 10), -175.0f + 60 * float(k / 10)};
        EXPECT_LE(
            test::Distance(test::WorldPixel(greyGpu, centre), test::WorldPixel(greySoft, centre)),
            kSame)
            << "grey picture " << k;
    }
    // Low memory: the atlas pages go with the rest, the texts' among them.
    EXPECT_GT(m_gpu->sprites().bytes(), 0u);
    EXPECT_GT(m_gpu->ReleaseCaches(), size_t(sdl::SpriteTextures::kAtlasPage) * 1024 * 4 - 1);
    EXPECT_EQ(m_gpu->sprites().bytes(), 0u);
    EXPECT_EQ(m_gpu->texts().size(), 0u);
}

}  // namespace
}  // namespace lb
