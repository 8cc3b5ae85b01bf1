// The game over with a new best score, through the executable: the record celebration and the
// game-over popup follow one another, never on screen together, and say it once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drive/DriveFixture.h"

namespace lb::test {
namespace {

class GameOverFlowTest : public DriveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GameOverFlowTest, TheRecordCelebrationAndThePopupFollowOneAnother) {
    Start({"--size", GetParam()});
    json state = WaitForGameScene();
    if (state["gameOver"] == json(true))
        state = StartGameFromTitle();
    // One scoring move (a first game's best is 0: any score is a new best), then a board with
    // a single free cell and dominoes that fit nowhere.
    const Move m = ChooseMove(state);
    ASSERT_GE(m.slot, 0);
    ASSERT_EQ(json(true), Ask("drop " + std::to_string(m.slot) + " " + std::to_string(m.col) + " " +
                              std::to_string(m.row))["placed"]);
    ExpectOk("step 1");
    state = Ask("state");
    ASSERT_GT(state["score"].get<int>(), 0);
    bool leftOne = false;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (state["board"][size_t(r)][size_t(c)] == json(-1)) {
                if (!leftOne)
                    leftOne = true;
                else
                    ExpectOk("fill " + std::to_string(c) + " " + std::to_string(r) + " 2");
            }
    for (int k = 0; k < 3; ++k)
        Ask("deal " + std::to_string(k) + " 1 0");  // the first that fits nowhere ends the game

    auto has = [](const std::vector<std::string>& texts, const char* t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    };
    double recordFrom = -1, recordTo = -1, popupFrom = -1;
    for (int i = 0; i < 100 && popupFrom < 0; ++i) {
        ExpectOk("step 0.1");
        const auto texts = Ask("texts")["texts"].get<std::vector<std::string>>();
        const bool record = has(texts, "NEW RECORD!"), popup = has(texts, "PLAY AGAIN");
        EXPECT_FALSE(record && popup) << GetParam() << " at " << i * 0.1 << " s: both on screen";
        EXPECT_FALSE(has(texts, "NEW BEST!")) << "the record is said once";
        if (record && recordFrom < 0)
            recordFrom = i * 0.1;
        if (record)
            recordTo = i * 0.1;
        if (popup)
            popupFrom = i * 0.1;
    }
    EXPECT_GE(recordFrom, 0) << GetParam() << ": the celebration was never seen";
    EXPECT_GT(popupFrom, recordTo) << GetParam() << ": the popup comes after the celebration";
    const json buttons = Ask("buttons");
    EXPECT_TRUE(HasButton("ButtonReplay")) << buttons.dump();
    QuitAndExpectExit0();
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameOverFlowTest, ::testing::Values("540x960", "2048x1536"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace lb::test
