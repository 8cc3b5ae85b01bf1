// A tap on a piece, at every screen shape: pressing and releasing without dragging lifts the
// piece and puts it back in its slot, never on the board; only a drag past the threshold drops.
#include <gtest/gtest.h>

#include <string>

#include "drive/DriveFixture.h"

namespace lb::test {
namespace {

using nlohmann::json;

class TapTest : public DriveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TapTest, ATapOrANudgeReturnsThePieceAndADragPlacesIt) {
    Start({"--size", GetParam()});
    json state = WaitForGameScene();
    if (state["gameOver"] == json(true))
        state = StartGameFromTitle();
    ASSERT_EQ(json(false), state["gameOver"]) << state.dump();
    const json slots = state["slots"];
    for (int k = 0; k < 3; ++k) {
        const json at = Ask("slot " + std::to_string(k));
        const double x = at["x"].get<double>(), y = at["y"].get<double>();
        // A tap, and a nudge of 5 world units (well under 0.5 cm on any of these windows).
        for (const double nudge : {0.0, 5.0}) {
            ExpectOk("press " + std::to_string(x) + " " + std::to_string(y));
            ExpectOk("step 0.4");  // lifted above the finger, over the board at some shapes
            if (nudge > 0) {
                ExpectOk("move " + std::to_string(x + nudge) + " " + std::to_string(y + nudge));
                ExpectOk("step 0.2");
            }
            ExpectOk("release");
            ExpectOk("step 0.6");
            const json after = Ask("state");
            EXPECT_EQ(0, Blocks(after["board"]))
                << GetParam() << ", slot " << k << ", nudge " << nudge << ": " << after.dump();
            EXPECT_EQ(slots, after["slots"]) << GetParam() << ": the piece is back in its slot";
            EXPECT_EQ(0, after["score"].get<int>());
        }
    }
    const Move m = ChooseMove(state);
    ASSERT_GE(m.slot, 0);
    const json drop = Ask("drop " + std::to_string(m.slot) + " " + std::to_string(m.col) + " " +
                          std::to_string(m.row));
    EXPECT_EQ(json(true), drop.value("placed", json())) << drop.dump();
    QuitAndExpectExit0();
}

INSTANTIATE_TEST_SUITE_P(Shapes, TapTest,
                         ::testing::Values("540x960", "1080x2400", "1536x2048", "2048x1536"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace lb::test
