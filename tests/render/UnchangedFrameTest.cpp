// Frames that would draw what the window already shows are neither drawn nor presented; any
// change, a resize or an uncovered window draws again.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "render/RenderFixture.h"

namespace lb {
namespace {

class UnchangedFrameTest : public test::RenderTest {
protected:
    void SetUp() override {
        OpenVideo();
        auto backend = std::make_unique<sdl::SdlRenderBackend>(m_video);
        m_sdl = backend.get();
        m_engine->SetRenderBackend(std::move(backend));
        GameObject* root = GameObject::CreateUI("Canvas");
        root->AddComponent<Canvas>();
        GameObject* go = GameObject::CreateUI("Square", root->transform());
        go->rectTransform()->SetSizeDelta({200, 200});
        m_image = go->AddComponent<Image>();
        m_image->SetColor(Color::Hex(0x2ED3A0));
    }
    /// Runs one frame and tells whether it was drawn.
    bool Frame() {
        m_engine->StepFrames(1);
        return m_sdl->lastFrameDrawn();
    }
    test::Rgb Centre() {
        auto img = m_sdl->ReadPixels();
        return img ? test::WorldPixel(*img, {0, 0}) : test::Rgb{};
    }
    sdl::SdlRenderBackend* m_sdl = nullptr;
    Image* m_image = nullptr;
};

TEST_F(UnchangedFrameTest, OnlyChangedFramesAreDrawn) {
    EXPECT_TRUE(Frame()) << "the first frame";
    EXPECT_FALSE(Frame()) << "nothing changed";
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Centre(), test::ToRgb(Color::Hex(0x2ED3A0))) << "the shown frame stays";

    m_image->SetColor(Color::Hex(0xF0506E));
    EXPECT_TRUE(Frame()) << "a new colour";
    EXPECT_EQ(Centre(), test::ToRgb(Color::Hex(0xF0506E)));
    EXPECT_FALSE(Frame());

    m_image->rectTransform()->SetAnchoredPosition({0.5f, 0});
    EXPECT_TRUE(Frame()) << "a move of half a unit";
    m_video->RequestRedraw();
    EXPECT_TRUE(Frame()) << "the window asked for a redraw";
    EXPECT_FALSE(Frame());

    // A capture draws the frame itself; the next frame is drawn again in full.
    ASSERT_TRUE(ScreenCapture::CaptureFrame().has_value());
    EXPECT_TRUE(Frame());
}

}  // namespace
}  // namespace lb
