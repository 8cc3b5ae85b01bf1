#pragma once
// The game scene drawn by the software renderer at a chosen size, with shots that are kept in
// $LB_SCREENSHOT_DIR when it is set and checked for something drawn at a control.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/ScreenCapture.h"
#include "screens/ScreensFixture.h"
#include "support/SoftwareVideo.h"

namespace lb::test {

class ShotTest : public ScreensTest {
protected:
    /// True when the pictures are kept (the tablet size is drawn only then: it takes long).
    static bool Keeping() { return std::getenv("LB_SCREENSHOT_DIR") != nullptr; }
    /// Draws the loaded scene at `w` x `h` from now on.
    void DrawAt(int w, int h) {
        m_size = std::to_string(w) + "x" + std::to_string(h);
        m_video = OpenSoftwareVideo(w, h);
        ASSERT_TRUE(m_video) << "no renderer";
        m_engine->SetRenderBackend(std::make_unique<sdl::SdlRenderBackend>(m_video));
        Frames(2);
    }
    void TearDown() override {
        m_engine.reset();
        m_video.reset();
    }
    /// Draws a frame, keeps it as `file`.png when asked, and checks that the pixel under
    /// `world` is not the background.
    void ShotAs(const std::string& file, Vec2 world) {
        Frames(1);
        auto img = ScreenCapture::CaptureFrame();
        ASSERT_TRUE(img.has_value());
        if (const char* dir = std::getenv("LB_SCREENSHOT_DIR"))
            ScreenCapture::CaptureToPng(std::filesystem::path(dir) / (file + ".png"));
        EXPECT_GT(BrightnessAt(*img, world), 70) << file << ": nothing drawn at the control";
    }

    std::shared_ptr<sdl::SdlVideo> m_video;
    /// "WxH" of the size drawn.
    std::string m_size;
};

}  // namespace lb::test
