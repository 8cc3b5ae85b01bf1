// Every screen and popup drawn off screen at a phone size and, when the pictures are kept, at
// a tall phone, two tablets and a landscape window. The pictures are written to
// $LB_SCREENSHOT_DIR when it is set (for looking at them); the test checks that each state
// draws its main control where the layout puts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/ScreenCapture.h"
#include "game/app/popups/PopupGameOver.h"
#include "game/data/Static.h"
#include "game/data/StoredKeys.h"
#include "game/services/config/ConfigManager.h"
#include "screens/ScreensFixture.h"
#include "support/SoftwareVideo.h"

namespace lb::test {
namespace {

struct Size {
    int w, h;
};

class ScreenshotTest : public ScreensTest, public testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        const Size size = GetParam();
        // The big sizes take long in the software renderer: drawn only when looked at.
        if (size.w > 1000 && !std::getenv("LB_SCREENSHOT_DIR"))
            GTEST_SKIP() << "set LB_SCREENSHOT_DIR to draw the big sizes";
        Launch("en", "US", [size] {
            Engine::Get().device().SetScreenSize(size.w, size.h);
            Prefs::SetInt(StoredKeys::IsReivew, 1);
            Prefs::SetInt(StoredKeys::IsBgmOn, 0);  // one switch shown muted
            Static::s_userInfo().m_bestScore = 2480;
        });
        m_video = OpenSoftwareVideo(size.w, size.h);
        ASSERT_TRUE(m_video) << "no renderer";
        m_engine->SetRenderBackend(std::make_unique<sdl::SdlRenderBackend>(m_video));
        Frames(2);
    }
    void TearDown() override {
        if (!m_engine)
            return;
        m_engine.reset();
        m_video.reset();
    }
    /// Draws a frame, keeps the picture when asked, and checks that the pixel under `world`
    /// is not the background.
    void Shot(const std::string& name, Vec2 world) {
        Frames(1);
        auto img = ScreenCapture::CaptureFrame();
        ASSERT_TRUE(img.has_value());
        if (const char* dir = std::getenv("LB_SCREENSHOT_DIR")) {
            const Size s = GetParam();
            const auto path = std::filesystem::path(dir) / (name + "-" + std::to_string(s.w) + "x" +
                                                            std::to_string(s.h) + ".png");
            ScreenCapture::CaptureToPng(path);
        }
        EXPECT_GT(BrightnessAt(*img, world), 70) << name << ": nothing drawn at the control";
    }
    std::shared_ptr<sdl::SdlVideo> m_video;
};

TEST_P(ScreenshotTest, EveryScreenAndPopup) {
    Shot("01-title", {0, -20});
    Click("ButtonSettings");
    Seconds(0.5f);
    Shot("02-settings", {0, -2});
    gs().m_popupPause->SetActive(false);
    Click("ButtonMoreGames");
    Seconds(0.5f);
    Shot("03-more-games", {0, 150});
    GameObject::Find("PopupTarnwell")->SetActive(false);
    StartFromTitle();
    Seconds(0.5f);
    Shot("04-tutorial", {0, -256});
    Click("ButtonGotIt");
    Seconds(0.5f);
    Shot("05-play", GameObject::Find(screens::kPauseButton)->transform()->position().xy());
    Click(screens::kPauseButton);
    Seconds(0.5f);
    Shot("06-pause", {0, -14});
    Click("ButtonResume");
    Seconds(0.5f);
    m_engine->input().QueueBackKey();
    Seconds(0.5f);
    Shot("07-exit", {0, 6});
    Click("ButtonKeepPlaying");
    Prefs::DeleteKey(StoredKeys::IsReivew);
    Prefs::SetInt(StoredKeys::PlayCount, 5);
    gs().m_score = 1234;
    gs().m_bestScore = 2480;
    gs().m_isBestScore = false;
    gs().m_isGameOver = true;
    gs().ShowGameOver();
    Seconds(0.5f);
    Shot("08-review", {0, -94});
    Click("ButtonLater");
    Seconds(0.5f);
    Shot("09-game-over", {0, 56});
    gs().m_popupGameOver->SetActive(false);
    Frames(1);
    gs().m_score = 3075;
    gs().m_bestScore = 3075;
    gs().m_isBestScore = true;
    gs().ShowGameOver();
    Seconds(0.6f);
    Shot("10-new-record", {0, 60});
    Seconds(2.0f);
    Shot("11-game-over-best", {0, 56});
    gs().m_popupGameOver->SetActive(false);
    gs().m_popupWithdrawConsent->SetActive(true);
    Seconds(0.5f);
    Shot("12-withdraw-consent", {0, -50});
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotTest,
                         testing::Values(Size{540, 960}, Size{1080, 2400}, Size{1200, 1920},
                                         Size{1536, 2048}, Size{2048, 1536}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace lb::test
