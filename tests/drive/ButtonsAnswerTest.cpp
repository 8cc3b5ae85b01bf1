// Buttons that do something visible, through the executable: a link that cannot be opened says
// so on screen and in the log; a clear unlocks a named achievement the awards screen shows;
// the leaderboard is titled by its name, not its id.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drive/DriveFixture.h"

namespace lb::test {
namespace {

bool Shows(const json& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(DriveTest, ALinkThatCannotOpenSaysSoAndAClearUnlocksANamedAchievement) {
    Start();
    WaitForGameScene();  // a headless run has nothing that opens addresses
    ExpectOk("step 1");
    ExpectOk("click ButtonLike");
    ExpectOk("step 0.5");
    EXPECT_TRUE(Shows(Ask("texts")["texts"], "The link could not be opened."));

    // Signed in, a first clear: a row of seven and a single block in its gap.
    ExpectOk("click ButtonLeaderboard");
    ExpectOk("step 0.5");
    ExpectOk("click GameServicesSignIn");
    ExpectOk("step 0.5");
    const json board = Ask("texts")["texts"];
    EXPECT_TRUE(Shows(board, "All time \xC2\xB7 Best scores") || Shows(board, "All time"))
        << board.dump();
    EXPECT_EQ(std::string::npos, board.dump().find("CgkI")) << "no raw id: " << board.dump();
    ExpectOk("click GameServicesClose");
    ExpectOk("step 0.5");
    StartGameFromTitle();
    for (int c = 1; c < 8; ++c)
        ExpectOk("fill " + std::to_string(c) + " 0 2");
    ExpectOk("deal 0 0 0");
    ASSERT_EQ(json(true), Ask("drop 0 0 0")["placed"]);
    ExpectOk("step 1");
    ExpectOk("click ButtonPause");
    ExpectOk("step 0.5");
    ExpectOk("click ButtonHome");
    ExpectOk("step 1.5");
    ExpectOk("click ButtonAchievements");
    ExpectOk("step 0.5");
    const json awards = Ask("texts")["texts"];
    EXPECT_TRUE(Shows(awards, "1 of 6 unlocked")) << awards.dump();
    EXPECT_TRUE(Shows(awards, "First clear")) << awards.dump();
    EXPECT_TRUE(Shows(awards, "50,000 points")) << "every achievement is listed by name";
    QuitAndExpectExit0();

    std::ifstream in(m_dir.path() / "drive.log");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(std::string::npos, log.str().find("OpenURL: nothing on this device opens addresses"));
}

}  // namespace
}  // namespace lb::test
