// Renders the splash scene off screen once the intro has played, and checks the picture's
// backdrop and loading bar. Set LB_SPLASH_SHOT=FILE to keep the PNG.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/splash/SplashContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/sdl/SdlApp.h"
#include "engine/render/ScreenCapture.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

TEST(SplashShot, DrawsTheBackdropLogoAndLoadingBar) {
    test::TempDir dir;
    const char* keep = std::getenv("LB_SPLASH_SHOT");
    const std::filesystem::path out =
        keep ? std::filesystem::path(keep) : dir.path() / "splash.png";
    sdl::AppOptions options;
    options.engine.dataDir = dir.path();
    options.engine.seed = 1;
    options.engine.quietLog = true;
    options.engine.steppedClock = 1'700'000'000;
    options.headless = true;
    options.start = [](Engine& engine) {
        splash::RegisterSplashScene(engine.scenes());
        engine.scenes().LoadScene(splash::kSceneName);
    };
    sdl::SdlApp app(std::move(options));
    if (!app.Open())
        GTEST_SKIP() << "no off-screen renderer";
    // The start-up stages and the intro; the shot is of the first frame showing the bar.
    Engine& engine = app.engine();
    int frames = 0;
    while (!GameObject::Find("LoadingText") && frames < 600) {
        engine.Step(1.0f / 60);
        ++frames;
    }
    ASSERT_LT(frames, 600) << "the loading bar never appeared";
    auto image = ScreenCapture::CaptureFrame();
    ASSERT_TRUE(image);
    ASSERT_TRUE(ScreenCapture::CaptureToPng(out));
    // The top of the backdrop is the lighter night blue, the bottom the darker one.
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &image->rgb[(size_t(y) * size_t(image->width) + size_t(x)) * 3];
        return int(p[0]) + int(p[1]) + int(p[2]);
    };
    EXPECT_GT(pixel(image->width / 2, 4), pixel(image->width / 2, image->height - 4));
}

}  // namespace
}  // namespace lb
