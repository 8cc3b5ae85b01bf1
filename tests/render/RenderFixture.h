#pragma once
// Helpers of the render tests: an off-screen software renderer and pixel reads by world point.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/DrawList.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Viewport.h"
#include "support/EngineFixture.h"
#include "support/SoftwareVideo.h"

namespace lb::test {

/// An 8-bit colour read from a captured frame.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb ToRgb(Color c) {
    auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b)};
}

/// The largest channel difference between two colours.
inline int Distance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

inline Rgb PixelAt(const CapturedImage& img, int x, int y) {
    x = std::clamp(x, 0, img.width - 1);
    y = std::clamp(y, 0, img.height - 1);
    const uint8_t* p = &img.rgb[(size_t(y) * size_t(img.width) + size_t(x)) * 3];
    return {p[0], p[1], p[2]};
}

/// The pixel under a world point of the reference canvas.
inline Rgb WorldPixel(const CapturedImage& img, Vec2 world) {
    Viewport vp;
    vp.screen = {float(img.width), float(img.height)};
    const Vec2 p = vp.WorldToScreen(world);
    return PixelAt(img, int(std::floor(p.x)), int(std::floor(p.y)));
}

/// Counts the pixels inside a world rectangle that differ from `background` by more than
/// `threshold` in some channel.
inline int CountDiffering(const CapturedImage& img, Rect world, Rgb background,
                          int threshold = 60) {
    Viewport vp;
    vp.screen = {float(img.width), float(img.height)};
    const Vec2 a = vp.WorldToScreen({world.x, world.y + world.height});
    const Vec2 b = vp.WorldToScreen({world.x + world.width, world.y});
    int n = 0;
    for (int y = int(a.y); y < int(b.y); ++y)
        for (int x = int(a.x); x < int(b.x); ++x)
            if (Distance(PixelAt(img, x, y), background) > threshold)
                ++n;
    return n;
}

/// An image command: `sprite` (null: a solid rectangle of `color`) over `rect`, mapped by
/// `world`.
inline DrawCommand ImageCommand(Rect rect, SpriteRef sprite, Affine2 world = {},
                                Color color = Color::White()) {
    DrawCommand cmd;
    cmd.rect = rect;
    cmd.sprite = std::move(sprite);
    cmd.world = world;
    cmd.color = color;
    return cmd;
}

/// A square nine-slice picture of `size` pixels: opaque borders of `border` pixels in `edge`
/// (0xRRGGBB) around a middle in `middle` of alpha `middleAlpha`.
inline SpriteRef FramedSprite(int size, int border, uint32_t edge, uint32_t middle,
                              uint8_t middleAlpha) {
    auto s = std::make_shared<Sprite>();
    s->width = s->height = size;
    s->rgba.resize(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool onEdge =
                x < border || y < border || x >= size - border || y >= size - border;
            const uint32_t c = onEdge ? edge : middle;
            uint8_t* p = &s->rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c);
            p[3] = onEdge ? 255 : middleAlpha;
        }
    for (int& b : s->border)
        b = border;
    return s;
}

/// An engine with an off-screen window drawn by the software renderer.
class RenderTest : public EngineTest {
protected:
    void OpenVideo(int width = 540, int height = 960) {
        m_video = OpenSoftwareVideo(width, height);
        ASSERT_TRUE(m_video) << "no renderer";
    }
    /// Opens the video and a backend that the test drives itself.
    void OpenBackend(int width = 540, int height = 960) {
        OpenVideo(width, height);
        if (m_video)
            m_backend = std::make_unique<sdl::SdlRenderBackend>(m_video);
    }
    /// Draws `list` and reads the frame back.
    CapturedImage Draw(const DrawList& list) {
        m_backend->DrawFrame(list);
        auto img = m_backend->ReadPixels();
        EXPECT_TRUE(img.has_value());
        return img ? *img : CapturedImage{};
    }
    void TearDown() override {
        m_backend.reset();
        m_engine.reset();
        m_video.reset();
    }

    std::shared_ptr<sdl::SdlVideo> m_video;
    std::unique_ptr<sdl::SdlRenderBackend> m_backend;
};

}  // namespace lb::test
