// The game in a real window on a virtual X server: closing the window is a clean quit that
// keeps the stored settings written without a save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "drive/DriveFixture.h"
#include "drive/VirtualDisplay.h"

namespace lb::test {
namespace {

TEST_F(DriveTest, ClosingTheWindowKeepsTheSettingsWrittenWithoutASave) {
    VirtualDisplay x;
    if (x.name().empty())
        GTEST_SKIP() << "no Xvfb to open a window on";
    // The system's GL driver, loaded for the window and unloaded at exit, leaves allocations
    // the leak checker of a sanitizer build cannot name or suppress: no leak check here.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string noLeakCheck = std::string(asan ? asan : "") + ":detect_leaks=0";
    Start({}, {{"DISPLAY", x.name()}, {"SDL_VIDEODRIVER", "x11"}, {"ASAN_OPTIONS", noLeakCheck}},
          /*headless=*/false);
    WaitForGameScene();
    StartGameFromTitle();  // stores "IsShownTutorial" without a save
    ASSERT_EQ(1, x.CloseWindows());
    // The close arrives with the next frame's events and ends the run cleanly.
    const json answer = Ask("frames 2");
    EXPECT_EQ(json(true), answer.value("ok", json())) << answer.dump();
    EXPECT_EQ(0, m_game->Finish());

    Start();
    WaitForGameScene();
    EXPECT_EQ(json(1), Ask("pref IsShownTutorial")["value"]);
    QuitAndExpectExit0();
}

}  // namespace
}  // namespace lb::test
