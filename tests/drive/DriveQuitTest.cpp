// Quitting the executable cleanly (the quit command, SIGTERM, SIGINT) keeps the stored
// settings that the game writes without saving at once, and does not wait for the sounds.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "drive/DriveFixture.h"

namespace lb::test {
namespace {

// How a run is ended: the drive command, or a signal (0: the command).
struct QuitWay {
    const char* name;
    int signal;
};

class DriveQuitTest : public DriveTest, public ::testing::WithParamInterface<QuitWay> {
protected:
    // Ends the run and expects a clean exit within `seconds`.
    void QuitThe(const QuitWay& way, int seconds = 600) {
        if (way.signal == 0) {
            ExpectOk("quit");
        } else {
            ExpectOk("frames 1");
            m_game->Signal(way.signal);
        }
        EXPECT_EQ(0, m_game->Finish(seconds)) << way.name;
    }
    std::string LogText() {
        std::ifstream in(m_dir.path() / "drive.log");
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

// The sounds are still being made in the first frames (the music takes seconds on a loaded
// machine, a minute under the thread sanitizer); a quit then stops their worker, which says
// so, instead of waiting for it. The limit is loose: it only fails a wait of that order.
TEST_P(DriveQuitTest, AQuitInTheFirstFramesDoesNotWaitForTheSounds) {
    Start();
    QuitThe(GetParam(), 10);
    const std::string log = LogText();
    EXPECT_NE(std::string::npos, log.find("Sounds: preparation stopped at exit")) << log;
}

// The first start shows the tutorial and stores "IsShownTutorial" without saving it; a clean
// quit commits it, so the next run knows.
TEST_P(DriveQuitTest, TheTutorialFlagOutlivesACleanQuit) {
    Start();
    WaitForGameScene();
    StartGameFromTitle();
    QuitThe(GetParam());

    Start();
    WaitForGameScene();
    EXPECT_EQ(json(1), Ask("pref IsShownTutorial")["value"]) << GetParam().name;
    QuitAndExpectExit0();
}

INSTANTIATE_TEST_SUITE_P(Ways, DriveQuitTest,
                         ::testing::Values(QuitWay{"quit", 0}, QuitWay{"SIGTERM", SIGTERM},
                                           QuitWay{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game over removes the saved game when its popup opens, without a save; after a quit the
// next run must not bring the finished game back.
TEST_F(DriveTest, AFinishedGameStaysFinishedAfterQuitAndRestart) {
    Start();
    WaitForGameScene();
    json state = StartGameFromTitle();
    ASSERT_EQ(json(false), state["gameOver"]) << state.dump();
    // Isolated holes, two in every row and column (no line can complete): only single
    // blocks fit. Slot 0's single block is the last piece that fits; a square and a long
    // line wait in slots 1 and 2.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if ((c + 2 * r) % 4 != 0)
                ExpectOk("fill " + std::to_string(c) + " " + std::to_string(r) + " 3");
    ExpectOk("deal 0 0 0");
    ExpectOk("deal 1 6 0");
    ExpectOk("deal 2 5 0");
    ExpectOk("step 0.5");
    const json drop = Ask("drop 0 0 0");
    ASSERT_EQ(json(true), drop.value("placed", json())) << drop.dump();
    ExpectOk("step 4");  // the grey fade, then the game-over popup
    state = Ask("state");
    ASSERT_EQ(json(true), state["gameOver"]) << state.dump();
    ASSERT_NE(std::string::npos, state["popups"].dump().find("PopupGameOver")) << state.dump();
    EXPECT_TRUE(Ask("pref MapInfo")["value"].is_null());
    QuitAndExpectExit0();

    Start();
    WaitForGameScene();
    EXPECT_TRUE(Ask("pref MapInfo")["value"].is_null()) << "the finished game came back";
    state = StartGameFromTitle();
    EXPECT_EQ(json(false), state["gameOver"]) << state.dump();
    EXPECT_EQ(0, Blocks(state["board"])) << state.dump();
    EXPECT_EQ(0, state["score"].get<int>());
    QuitAndExpectExit0();
}

}  // namespace
}  // namespace lb::test
