// Puzzle stages through the executable: a player opens Puzzles, wins stage 1 with the hint
// solver's moves in par, goes on to stage 2, is killed mid-stage and finds the stars and the
// stage in progress after a restart; a lost stage is retried; the endless game's saved game
// and best score are untouched by stages.

#include <signal.h>

#include <algorithm>
#include <sstream>

#include "devserver/DevServerProcess.h"
#include "drive/DriveFixture.h"
#include "game/board/MapLayout.h"
#include "game/corelib/KWMisc.h"

namespace lb::test {
namespace {

class DriveStageTest : public DriveTest {
protected:
    /// Waits for the title state (its Puzzles entry), the sign-in question answered.
    void WaitForTitle() {
        for (int i = 0; i < 20 && !HasButton("ButtonPuzzles"); ++i) {
            ExpectOk("step 0.5");
            DeclineSignIn();
        }
        ASSERT_TRUE(HasButton("ButtonPuzzles"));
    }
    bool HasButton(const std::string& name) {
        const json answer = Ask("buttons");
        for (const json& b : answer["buttons"])
            if (b == name)
                return true;
        return false;
    }
    bool PopupOpen(const std::string& name) {
        const json state = Ask("state");
        for (const json& p : state["popups"])
            if (p == name)
                return true;
        return false;
    }
    /// The stage record stored under the map's name, decoded.
    json Record(const std::string& map) {
        const json value = Ask("pref " + map)["value"];
        if (!value.is_string())
            return json();
        return json::parse(KWMisc::DecodeBase64(value.get<std::string>()), nullptr, false);
    }
    /// Plays the stage on the board with the hint solver's proposals until it is won; the
    /// moves made.
    int PlayHintsToWin() {
        for (int moves = 0; moves < 60; ++moves) {
            const json state = Ask("state");
            if (state["stage"].is_object() && state["stage"]["won"] == json(true))
                return moves;
            const json hint = Ask("hint");
            if (!hint["slot"].is_number())
                return -1;
            const json drop = Ask("drop " + std::to_string(hint["slot"].get<int>()) + " " +
                                  std::to_string(hint["col"].get<int>()) + " " +
                                  std::to_string(hint["row"].get<int>()));
            EXPECT_EQ(drop.value("placed", json()), json(true)) << drop.dump();
        }
        return -1;
    }
};

TEST_F(DriveStageTest, StageOneIsWonInParItsStarsAndTheNextStageSurviveAKill) {
    Start();
    WaitForGameScene();
    WaitForTitle();
    ExpectOk("click ButtonPuzzles");
    ExpectOk("step 0.5");
    EXPECT_TRUE(HasButton("ButtonStage0"));
    EXPECT_FALSE(HasButton("ButtonStage1")) << "stage 2 is locked at first";
    // The shipped map has 36 stages: its buttons, the last locked, and none past it.
    const json firstMap = Ask("texts")["texts"];
    EXPECT_TRUE(std::find(firstMap.begin(), firstMap.end(), json("36")) != firstMap.end())
        << firstMap.dump();
    EXPECT_TRUE(std::find(firstMap.begin(), firstMap.end(), json("37")) == firstMap.end())
        << firstMap.dump();
    EXPECT_TRUE(std::find(firstMap.begin(), firstMap.end(), json("0 / 108")) != firstMap.end());
    ExpectOk("click ButtonStage0");
    ExpectOk("step 0.5");
    json state = Ask("state");
    ASSERT_TRUE(state["stage"].is_object()) << state.dump();
    EXPECT_EQ(state["stage"]["map"], "basic");
    EXPECT_EQ(state["stage"]["number"], 0);
    EXPECT_EQ(state["stage"]["moves"], 0);
    const int par = state["stage"]["par"].get<int>();
    EXPECT_GT(state["stage"]["blocksLeft"].get<int>(), 0);
    const json texts = Ask("texts")["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "STAGE 1"), texts.end()) << texts.dump();

    EXPECT_EQ(PlayHintsToWin(), par) << "the solver's moves win in par";
    ExpectOk("step 1.5");
    EXPECT_TRUE(PopupOpen("PopupStageClear"));
    ExpectOk("step 2");
    const json record = Record("basic");
    ASSERT_TRUE(record.is_object()) << record.dump();
    EXPECT_EQ(record["basic"][0], 3) << "three stars within par";
    EXPECT_EQ(record["basic"][1], 0) << "the next stage is open";
    EXPECT_EQ(record["basic"][2], -1);
    EXPECT_TRUE(Ask("pref MapInfo")["value"].is_null()) << "no endless game was saved";
    EXPECT_EQ(Ask("state")["best"], 0) << "the stage's score is not a best score";

    ExpectOk("click ButtonStageNext");
    ExpectOk("step 0.5");
    state = Ask("state");
    EXPECT_EQ(state["stage"]["number"], 1) << state.dump();
    const json hint = Ask("hint");
    ASSERT_TRUE(hint["slot"].is_number());
    Ask("drop " + std::to_string(hint["slot"].get<int>()) + " " +
        std::to_string(hint["col"].get<int>()) + " " + std::to_string(hint["row"].get<int>()));
    const json before = Ask("state");
    EXPECT_EQ(before["stage"]["moves"], 1);
    m_game->Signal(SIGKILL);
    EXPECT_EQ(m_game->Finish(), -1);

    Start();
    WaitForGameScene();
    EXPECT_TRUE(Ask("state")["stage"].is_null()) << "the game opens on the title";
    EXPECT_TRUE(Ask("pref MapInfo")["value"].is_null()) << "a stage never writes MapInfo";
    WaitForTitle();
    ExpectOk("click ButtonPuzzles");
    ExpectOk("step 0.5");
    const json mapTexts = Ask("texts")["texts"];
    EXPECT_NE(std::find(mapTexts.begin(), mapTexts.end(), "3 / 108"), mapTexts.end())
        << mapTexts.dump();
    EXPECT_TRUE(HasButton("ButtonStage1"));
    EXPECT_FALSE(HasButton("ButtonStage2"));
    ExpectOk("click ButtonStage1");
    ExpectOk("step 0.5");
    const json resumed = Ask("state");
    EXPECT_EQ(resumed["stage"], before["stage"]) << "the stage in progress is resumed";
    EXPECT_EQ(resumed["board"], before["board"]);
    EXPECT_EQ(resumed["slots"], before["slots"]);
    QuitAndExpectExit0();
}

TEST_F(DriveStageTest, ALostStageIsRetriedAndTheEndlessGameStaysAsItWas) {
    Start();
    WaitForGameScene();
    StartGameFromTitle();
    // An endless game with one move made: saved under MapInfo, with a best score.
    const json start = Ask("state");
    const Move first = ChooseMove(start);
    ASSERT_GE(first.slot, 0);
    Ask("drop " + std::to_string(first.slot) + " " + std::to_string(first.col) + " " +
        std::to_string(first.row));
    const json endless = Ask("state");
    const json savedGame = Ask("pref MapInfo")["value"];
    ASSERT_TRUE(savedGame.is_string());
    ASSERT_GT(endless["best"].get<int>(), 0);

    // The last stage, played badly: each piece where it completes the fewest lines, as high
    // as it goes.
    ExpectError("stage basic 90");
    ExpectError("stage nosuchmap 0");
    ExpectOk("stage basic 35");
    json state = Ask("state");
    const int blocks = state["stage"]["blocksLeft"].get<int>();
    for (int moves = 0; moves < 80 && !PopupOpen("PopupStageFail"); ++moves) {
        state = Ask("state");
        Move worst;
        int fewest = 99;
        for (int k = 0; k < 3; ++k) {
            const json& slot = state["slots"][size_t(k)];
            if (slot.is_null() || !slot["enabled"].get<bool>())
                continue;
            for (int row = 7; row >= 0; --row)
                for (int col = 0; col < 8; ++col)
                    if (Fits(state["board"], slot["cells"], col, row)) {
                        const int lines = LinesCompleted(state["board"], slot["cells"], col, row);
                        if (lines < fewest) {
                            fewest = lines;
                            worst = {k, col, row};
                        }
                    }
        }
        if (worst.slot < 0) {
            ExpectOk("step 0.5");  // the board is greying
            continue;
        }
        Ask("drop " + std::to_string(worst.slot) + " " + std::to_string(worst.col) + " " +
            std::to_string(worst.row));
    }
    for (int i = 0; i < 10 && !PopupOpen("PopupStageFail"); ++i)
        ExpectOk("step 0.5");
    ASSERT_TRUE(PopupOpen("PopupStageFail"));
    EXPECT_TRUE(Ask("pref StageInfo")["value"].is_null()) << "a lost stage is not kept";
    EXPECT_EQ(Record("basic"), json()) << "a loss stores no result";

    ExpectOk("click ButtonStageRetry");
    ExpectOk("step 0.5");
    state = Ask("state");
    EXPECT_EQ(state["stage"]["number"], 35);
    EXPECT_EQ(state["stage"]["moves"], 0);
    EXPECT_EQ(state["stage"]["blocksLeft"], blocks);
    EXPECT_EQ(state["gameOver"], false);
    EXPECT_TRUE(state["popups"].empty()) << state.dump();

    // Back to the stage map and the title: the endless game is where it was.
    ExpectOk("key escape");
    ExpectOk("step 0.5");
    EXPECT_TRUE(HasButton("ButtonStageMapBack"));
    ExpectOk("key escape");
    ExpectOk("step 1");
    EXPECT_EQ(Ask("pref MapInfo")["value"], savedGame);
    ExpectOk("click ButtonPlay");
    ExpectOk("step 1");
    const json back = Ask("state");
    EXPECT_EQ(back["board"], endless["board"]);
    EXPECT_EQ(back["score"], endless["score"]);
    EXPECT_EQ(back["best"], endless["best"]);
    EXPECT_TRUE(back["stage"].is_null());
    QuitAndExpectExit0();
}

TEST_F(DriveStageTest, UploadedLayoutsReplaceTheShippedMapAndAFailedFetchKeepsIt) {
    DevServerProcess server(m_dir.path() / "server");
    ASSERT_TRUE(server.running());
    // Two layouts of map "basic", one of a new map "zeta" and one whose name is no stage's, as
    // the editor uploads them.
    MapLayout first, second;
    for (int c = 0; c < 7; ++c)
        first.Set(c, 0, TileColorType::Type3);
    for (int c = 1; c < 8; ++c)
        second.Set(c, 4, TileColorType::Type5);
    for (const auto& [name, layout] : {std::pair{"basic_0", first},
                                       {"basic_1", second},
                                       {"zeta_0", second},
                                       {"meadow", first}}) {
        const std::string info = KWMisc::EncodeBase64(
            nlohmann::ordered_json{{"map_name", name}, {"map_data", layout.Zip()}}.dump());
        ASSERT_EQ(Curl({"--data-urlencode", "map_info=" + info,
                        server.base() + "/pitchfolk/save_new_puzzle_map"})
                      .status,
                  200);
    }
    Start({"--stages-url", server.base()});
    WaitForGameScene();
    WaitForTitle();
    // The maps arrive in the background, once the fetches' threads have had their turn.
    json stage;
    StepUntil([&] {
        ExpectOk("stage basic 0");
        stage = Ask("state")["stage"];
        return stage["blocksLeft"] == 7;
    });
    EXPECT_EQ(stage["blocksLeft"], 7) << "stage 1 is the uploaded layout";

    EXPECT_GE(stage["par"].get<int>(), 1) << "par is computed when loaded";
    ExpectError("stage basic 2");  // the server's map has two stages
    // Clearing both stages of basic opens the next map, zeta.
    EXPECT_EQ(Record("zeta"), json());
    EXPECT_GE(PlayHintsToWin(), 1);
    ExpectOk("step 1.5");
    EXPECT_TRUE(PopupOpen("PopupStageClear"));
    ExpectOk("click ButtonStageNext");
    ExpectOk("step 0.5");
    EXPECT_EQ(Ask("state")["stage"]["blocksLeft"], 7);
    EXPECT_GE(PlayHintsToWin(), 1);
    ExpectOk("step 2");
    EXPECT_TRUE(PopupOpen("PopupStageClear"));
    const json zeta = Record("zeta");
    ASSERT_TRUE(zeta.is_object()) << "the next map's record is written";
    EXPECT_EQ(zeta["IsOpen"], true);
    EXPECT_EQ(zeta["zeta"][0], 0);
    ExpectOk("stage zeta 0");
    QuitAndExpectExit0();

    // The server gone: the shipped map stays, and the log says why once the fetch has failed.
    ASSERT_EQ(server.Terminate(), 0);
    Start({"--stages-url", server.base()});
    WaitForGameScene();
    WaitForTitle();
    auto log = [&] {
        std::ifstream in(m_dir.path() / "drive.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    StepUntil([&] { return log().find("the shipped maps stay") != std::string::npos; });
    EXPECT_NE(log().find("the development server's maps were not loaded"), std::string::npos);
    ExpectOk("stage basic 35");
    EXPECT_EQ(Ask("state")["stage"]["number"], 35);
    QuitAndExpectExit0();
}

TEST_F(DriveStageTest, TheBackKeyOverThePausePanelOpensTheExitPopupInAStageAsInTheEndlessGame) {
    Start();
    WaitForGameScene();
    WaitForTitle();
    ExpectOk("stage basic 0");
    ExpectOk("step 1.5");
    ExpectOk("click ButtonPause");
    ExpectOk("step 1");
    ASSERT_EQ(json(true), Ask("state")["pause"]);
    ExpectOk("key escape");
    ExpectOk("step 1");
    const json state = Ask("state");
    EXPECT_TRUE(HasButton("ButtonKeepPlaying")) << "the exit popup did not open";
    EXPECT_FALSE(HasButton("ButtonStageMapBack")) << "the back key left the stage for its map";
    ASSERT_TRUE(state["stage"].is_object());
    EXPECT_EQ(json(0), state["stage"]["number"]);
    QuitAndExpectExit0();
}

}  // namespace
}  // namespace lb::test
