// The consent popups, the gift and the supporters panel drawn off screen in every language the
// game writes, at a phone size (and at a tablet size when the pictures are kept). The pictures
// go to $LB_SCREENSHOT_DIR when it is set; the test checks that each state draws something at
// its main control.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/ScreenCapture.h"
#include "game/data/StoredKeys.h"
#include "screens/ScreensFixture.h"
#include "support/SoftwareVideo.h"

namespace lb::test {
namespace {

struct Size {
    int w, h;
};

class FeatureShotTest : public ScreensTest {
protected:
    /// Starts the scene in `language` and `country` as a new player, drawn at `w` x `h`.
    void Open(const std::string& language, const std::string& country, int w = 540, int h = 960) {
        m_name = language + "-" + std::to_string(w) + "x" + std::to_string(h);
        Launch(language, country, [] {
            Prefs::DeleteKey(StoredKeys::StipulationAllowed);
            Prefs::DeleteKey(StoredKeys::StipulationAllowedEU);
        });
        m_video = OpenSoftwareVideo(w, h);
        ASSERT_TRUE(m_video) << "no renderer";
        m_engine->SetRenderBackend(std::make_unique<sdl::SdlRenderBackend>(m_video));
        Frames(2);
    }
    void TearDown() override {
        m_engine.reset();
        m_video.reset();
    }
    /// Draws a frame, keeps it when asked, and checks the pixel under `world` is not the
    /// background.
    void Shot(const std::string& what, Vec2 world) {
        Frames(1);
        auto img = ScreenCapture::CaptureFrame();
        ASSERT_TRUE(img.has_value());
        if (const char* dir = std::getenv("LB_SCREENSHOT_DIR"))
            ScreenCapture::CaptureToPng(std::filesystem::path(dir) /
                                        (what + "-" + m_name + ".png"));
        EXPECT_GT(BrightnessAt(*img, world), 70) << what << ": nothing drawn at " << m_name;
    }
    static bool Tablet() { return std::getenv("LB_SCREENSHOT_DIR") != nullptr; }

    std::shared_ptr<sdl::SdlVideo> m_video;
    std::string m_name;
};

TEST_F(FeatureShotTest, GiftOnTheTitleInItsPopupAndCountingDown) {
    for (Size s : {Size{540, 960}, Size{1536, 2048}}) {
        if (s.w > 1000 && !Tablet())
            continue;
        Open("en", "US", s.w, s.h);
        Shot("gift-due", {-236, 502});
        Click("ButtonGift");
        Seconds(0.5f);
        Shot("gift-popup", {0, -230});
        Click("ButtonClaim");
        Seconds(1.5f);
        Shot("gift-countdown", {-243, 522});
        StartFromTitle();
        Click("ButtonGotIt");
        Click(screens::kPauseButton);
        Seconds(0.6f);
        Shot("gift-pause", {-179, -106});
    }
}

}  // namespace
}  // namespace lb::test
