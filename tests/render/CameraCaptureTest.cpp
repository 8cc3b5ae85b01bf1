// A camera rendered into a picture off screen: the pixels show what the camera sees, where it
// looks, in its background colour, and the screen's own target is left as it was.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/services/native/KWNative.h"
#include "render/RenderFixture.h"

namespace lb {
namespace {

using test::Distance;
using test::Rgb;

Rgb PictureAt(const Sprite& s, int x, int y) {
    const uint8_t* p = &s.rgba[(size_t(y) * size_t(s.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

class CameraCaptureTest : public test::RenderTest {
protected:
    void SetUp() override {
        OpenVideo();
        m_engine->SetRenderBackend(std::make_unique<sdl::SdlRenderBackend>(m_video));
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        // A ruby square of 100 units centred at (100, 200).
        GameObject* square = GameObject::CreateUI("Square", canvas->transform());
        square->rectTransform()->SetSizeDelta({100, 100});
        square->rectTransform()->SetAnchoredPosition({100, 200});
        square->AddComponent<Image>()->SetColor(Color::Hex(0xF0506E));
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->backgroundColor = Color::Hex(0x3D8BFF);
        m_engine->StepFrames(1);
    }
    Camera* camera = nullptr;
    const Rgb ruby{0xF0, 0x50, 0x6E};
    const Rgb sapphire{0x3D, 0x8B, 0xFF};
};

TEST_F(CameraCaptureTest, RendersWhatTheCameraSeesIntoAPictureOfItsOwnSize) {
    // Half the reference canvas: 0.5 pixels a unit, the origin at (160, 284).
    auto picture = KWNative::Instance()->Capture(*camera, 320, 568);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 320);
    ASSERT_EQ(picture->height, 568);
    ASSERT_EQ(picture->rgba.size(), size_t(320 * 568 * 4));
    EXPECT_LE(Distance(PictureAt(*picture, 210, 184), ruby), 2) << PictureAt(*picture, 210, 184);
    EXPECT_LE(Distance(PictureAt(*picture, 233, 162), ruby), 2) << "near the square's corner";
    EXPECT_LE(Distance(PictureAt(*picture, 262, 184), sapphire), 2) << "just right of it";
    EXPECT_LE(Distance(PictureAt(*picture, 3, 3), sapphire), 2) << "the background";
    EXPECT_EQ(picture->rgba[3], 255);

    // A camera looking at the square sees it in the middle of the picture.
    camera->transform()->SetPosition({100, 200, 0});
    auto centred = KWNative::Instance()->Capture(*camera, 320, 568);
    ASSERT_TRUE(centred);
    EXPECT_LE(Distance(PictureAt(*centred, 160, 284), ruby), 2);
    EXPECT_LE(Distance(PictureAt(*centred, 210, 184), sapphire), 2);

    // The screen is drawn and read as before: its own size, the square where it was.
    auto frame = ScreenCapture::CaptureFrame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, 540);
    EXPECT_EQ(frame->height, 960);
    EXPECT_LE(Distance(test::WorldPixel(*frame, {100, 200}), ruby), 2);
}

TEST_F(CameraCaptureTest, SizesOutOfRangeGiveNoPicture) {
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {9000, 10}})
        EXPECT_FALSE(KWNative::Instance()->Capture(*camera, w, h)) << w << "x" << h;
}

}  // namespace
}  // namespace lb
