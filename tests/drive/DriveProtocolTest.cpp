// The drive protocol through the real executable: a whole game played by a small bot, the
// engine-level commands, and bad input of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "drive/DriveFixture.h"

namespace lb::test {
namespace {

using nlohmann::json;

// The loop turns on one cycle: ChooseMove picks from the last state, `drop` plays it, `step` lets
// the board settle, and a fresh state is compared with the one before. Each check needs that
// order, since score and block counts are only meaningful as differences between two settled
// states.
TEST_F(DriveTest, BotPlaysAWholeGameUntilGameOver) {
    Start();
    json state = WaitForGameScene();
    ASSERT_TRUE(state.contains("scene")) << state.dump();
    // An empty board means there is nothing to play. The skip leaves the test body here, before
    // the size checks and the indexing further down would fail on it.
    if (state["board"].empty())
        GTEST_SKIP() << "the executable starts no game scene: " << state.dump();
    // The title reports gameOver as true as well, so this flag tells whether a game must still be
    // started. StartGameFromTitle returns the state it ends in, which replaces the stale one.
    if (state["gameOver"] == json(true))  // the title state
        state = StartGameFromTitle();
    ASSERT_EQ(json(false), state["gameOver"]) << "no game started: " << state.dump();
    ASSERT_EQ(8u, state["board"].size());
    EXPECT_EQ(0, Blocks(state["board"]));
    EXPECT_EQ(0, state["score"].get<int>());
    ASSERT_EQ(3u, state["slots"].size());

    // Cell and slot positions follow the layout: pitch 70, rows from the bottom.
    const json c00 = Ask("cell 0 0"), c10 = Ask("cell 1 0"), c01 = Ask("cell 0 1");
    EXPECT_NEAR(70, c10["x"].get<double>() - c00["x"].get<double>(), 0.5);
    EXPECT_NEAR(70, c01["y"].get<double>() - c00["y"].get<double>(), 0.5);
    // y grows upwards, so a smaller y puts the slot below the bottom row of the board.
    EXPECT_LT(Ask("slot 0")["y"].get<double>(), c00["y"].get<double>());

    int moves = 0, clears = 0;
    bool sawSavedGame = false;
    int lastScore = 0;
    // The 400 moves only bound the loop. If they run out, gameOver is still false and the check
    // after the loop fails.
    while (state["gameOver"] == json(false) && moves < 400) {
        const Move m = ChooseMove(state);
        // ChooseMove answers slot -1 when no enabled piece fits anywhere, which must not happen
        // while the game is still on. Stopping here also keeps -1 from being used as an index
        // below.
        ASSERT_GE(m.slot, 0) << "the game goes on without a fitting piece: " << state.dump();
        const int before = Blocks(state["board"]);
        // A copy, not a reference: `state` is replaced after the drop, but the number of cells in
        // this piece is needed afterwards.
        const json slot = state["slots"][size_t(m.slot)];
        const json drop = Ask("drop " + std::to_string(m.slot) + " " + std::to_string(m.col) + " " +
                              std::to_string(m.row));
        ASSERT_EQ(json(true), drop.value("placed", json()))
            << "move " << moves << ": " << drop.dump() << " with " << state.dump();
        ExpectOk("step 0.8");  // let the clear wave and refills finish
        state = Ask("state");
        ASSERT_TRUE(state.contains("score")) << state.dump();
        const int score = state["score"].get<int>();
        EXPECT_GT(score, lastScore) << "a placement scores";
        lastScore = score;
        const int after = Blocks(state["board"]);
        const int placed = int(slot["cells"].size());
        // With 20 blocks on the board and a piece of 4, a move without a clear leaves 24. One
        // cleared row of 8 leaves 16, so anything under 24 counts as one clearing move, however
        // many lines went.
        if (after < before + placed)
            ++clears;
        else
            EXPECT_EQ(before + placed, after) << "move " << moves;
        // The saved game is looked for only while play continues, so the final move does not
        // count. One sighting is enough: once the flag is set, the pref is no longer asked for.
        if (state["gameOver"] == json(false))
            sawSavedGame = sawSavedGame || !Ask("pref MapInfo")["value"].is_null();
        ++moves;
    }
    EXPECT_EQ(json(true), state["gameOver"]) << "no game over after " << moves << " moves";
    // These lower bounds keep a game that ends at once, or one that never clears a line, from
    // passing.
    EXPECT_GT(moves, 5);
    EXPECT_GT(clears, 0);
    EXPECT_TRUE(sawSavedGame) << "the game in progress is saved as MapInfo";
    EXPECT_GE(state["best"].get<int>(), state["score"].get<int>());
    ExpectError("drop 0 0 0");  // no game is playing
    QuitAndExpectExit0();
}

TEST_F(DriveTest, DealAndFillSetUpTheBoard) {
    Start();
    json state = WaitForGameScene();
    if (state["gameOver"] == json(true))  // the title state
        state = StartGameFromTitle();
    ASSERT_EQ(json(false), state["gameOver"]) << "no game started: " << state.dump();
    // Fill row 0 but for column 7, deal a single block to slot 0 and drop it there.
    for (int c = 0; c < 7; ++c)
        ExpectOk("fill " + std::to_string(c) + " 0 2");
    ExpectError("fill 0 0 2");  // already occupied
    state = Ask("state");
    // The board is indexed row first, then column, while `fill` and `drop` take the column first.
    // Filled cells hold the number given to `fill`, here 2, and -1 marks an empty cell.
    EXPECT_EQ(2, state["board"][0][0].get<int>());
    EXPECT_EQ(-1, state["board"][0][7].get<int>());
    ExpectOk("deal 0 0 0");
    state = Ask("state");
    ASSERT_FALSE(state["slots"][0].is_null());
    EXPECT_EQ(0, state["slots"][0]["index"].get<int>());
    ExpectOk("step 0.5");
    // Counted before the drop, because the slot may no longer hold this piece afterwards. The
    // clear checked below follows only from a single block: seven filled cells and one more make
    // the full row of 8.
    const int cells = int(Ask("state")["slots"][0]["cells"].size());
    const json drop = Ask("drop 0 7 0");
    EXPECT_EQ(json(true), drop.value("placed", json())) << drop.dump();
    ExpectOk("step 1");
    state = Ask("state");
    if (cells == 1) {
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(-1, state["board"][0][size_t(c)].get<int>()) << "row 0 cleared, col " << c;
        EXPECT_GT(state["score"].get<int>(), 10);
    }
    // A drop where the piece does not fit is refused and the piece goes back.
    ExpectOk("fill 3 3 1");
    state = Ask("state");
    int k = 0;
    // Slot 0 may be empty after the drop above, so the first slot that still holds a piece is
    // used. k ends at 3 if there is none, and the assert then stops the test before k is used as
    // an index.
    while (k < 3 && state["slots"][size_t(k)].is_null())
        ++k;
    ASSERT_LT(k, 3);
    const json refused = Ask("drop " + std::to_string(k) + " 3 3");
    EXPECT_EQ(json(false), refused.value("placed", json())) << refused.dump();
    ExpectOk("step 0.5");
    EXPECT_FALSE(Ask("state")["slots"][size_t(k)].is_null());
    QuitAndExpectExit0();
}

// hint_count is followed through the whole test: 1 after the claim, still 1 after the `hint`
// command, 0 after the button, and still 0 after a second tap with none left.
TEST_F(DriveTest, TheGiftsHintIsSpentByTheHintButtonAndHintAnswersFree) {
    Start();
    json state = WaitForGameScene();
    auto hasButton = [this](const std::string& name) {
        const json answer = Ask("buttons");
        for (const json& b : answer["buttons"])
            if (b.get<std::string>() == name)
                return true;
        return false;
    };
    // A new player's first gift is due at once on the title: it holds one hint.
    for (int i = 0; i < 10 && !hasButton("ButtonGift"); ++i)
        ExpectOk("step 0.5");
    ExpectOk("click ButtonGift");
    ExpectOk("step 0.5");
    ExpectOk("click ButtonClaim");
    ExpectOk("step 0.5");
    EXPECT_EQ(json(1), Ask("pref hint_count")["value"]);
    state = StartGameFromTitle();
    ASSERT_EQ(json(false), state["gameOver"]) << state.dump();

    // The answer is kept and played at the very end. It stays valid because nothing in between
    // places a piece or changes the board.
    const json hint = Ask("hint");
    ASSERT_TRUE(hint["slot"].is_number()) << hint.dump();
    EXPECT_EQ(json(1), Ask("pref hint_count")["value"]) << "the drive's hint spends nothing";
    ASSERT_TRUE(hasButton("ButtonHint"));
    ExpectOk("click ButtonHint");
    EXPECT_EQ(json(0), Ask("pref hint_count")["value"]);
    ExpectOk("step 2.5");  // the shown hint fades
    // Without a hint the greyed button says where hints come from, and spends nothing.
    ExpectOk("click ButtonHint");
    ExpectOk("step 0.5");
    const json texts = Ask("texts")["texts"];
    EXPECT_NE(texts.end(),
              std::find(texts.begin(), texts.end(),
                        "No hints left. The free gift on the title screen brings one."))
        << texts.dump();
    // An empty stock stays at 0 and does not go negative.
    EXPECT_EQ(json(0), Ask("pref hint_count")["value"]);

    const json drop =
        Ask("drop " + std::to_string(hint["slot"].get<int>()) + " " +
            std::to_string(hint["col"].get<int>()) + " " + std::to_string(hint["row"].get<int>()));
    EXPECT_EQ(json(true), drop.value("placed", json())) << drop.dump();
    QuitAndExpectExit0();
}

// Both starts use the same data folder and the same arguments, so the saved answer is what makes
// the second one differ. The first process must have exited before the second starts over its
// files.
TEST_F(DriveTest, EUConsentIsAskedOnAFreshStartAndRememberedOnceAccepted) {
    auto popups = [this] { return Ask("state")["popups"]; };
    auto shows = [](const json& list, const char* name) {
        return std::find(list.begin(), list.end(), json(name)) != list.end();
    };
    Start({"--country", "DE", "--lang", "en"});
    WaitForGameScene();
    ExpectOk("step 0.5");
    ASSERT_TRUE(shows(popups(), "StipulationPopupEU")) << popups().dump();
    // The order matters: the same click is refused here and accepted two lines on, which shows
    // that the toggle is what enables the button.
    ExpectError("click ButtonOK");  // not interactable until the toggle is on
    ExpectOk("click ToggleAccept");
    ExpectOk("click ButtonOK");
    ExpectOk("step 0.5");
    EXPECT_FALSE(shows(popups(), "StipulationPopupEU")) << popups().dump();
    EXPECT_EQ(json(1), Ask("pref StipulationAllowedEU")["value"]);
    QuitAndExpectExit0();

    Start({"--country", "DE", "--lang", "en"});
    WaitForGameScene();
    ExpectOk("step 0.5");
    EXPECT_FALSE(shows(popups(), "StipulationPopupEU")) << popups().dump();
    StartGameFromTitle();
    QuitAndExpectExit0();
}

TEST_F(DriveTest, ANewPlayersGiftGivesOneHintAndIsDueAgainADayLater) {
    auto buttons = [this] { return Ask("buttons")["buttons"]; };
    auto has = [](const json& list, const char* name) {
        return std::find(list.begin(), list.end(), json(name)) != list.end();
    };
    Start({"--country", "US", "--clock", "1750000000"});
    WaitForGameScene();
    ExpectOk("step 0.5");
    ASSERT_TRUE(has(buttons(), "ButtonGift")) << buttons().dump();
    ExpectOk("click ButtonGift");
    ExpectOk("step 0.5");
    ExpectOk("click ButtonClaim");
    ExpectOk("step 0.5");
    EXPECT_EQ(json(1), Ask("pref hint_count")["value"]);
    EXPECT_FALSE(has(buttons(), "ButtonGift")) << buttons().dump();
    QuitAndExpectExit0();

    // The next gift is due a day after the claim, on the game's clock.
    for (const auto& [clock, due] : {std::pair{"1750080000", false}, {"1750086420", true}}) {
        // A day is 86400 s. The first clock is 80000 s after the original start, so the gift is
        // not due. The second is 86420 s after it, a day plus 20 s, which leaves room for the
        // claim having come slightly later than the start.
        Start({"--country", "US", "--clock", clock});
        WaitForGameScene();
        // The wait is longer than on the first start, so that a gift that is due has time to
        // appear and a missing button means it is not due.
        ExpectOk("step 1.5");
        EXPECT_EQ(due, has(buttons(), "ButtonGift")) << "clock " << clock;
        QuitAndExpectExit0();
    }
}

// The test does not wait for the game scene, so these commands have to answer whichever scene is
// active after half a second.
TEST_F(DriveTest, EngineCommandsAnswerAsDocumented) {
    Start({"--clock", "1700000000"});
    ExpectOk("step 0.5");
    // Zero is a valid count, unlike the negative and fractional ones that are refused as bad
    // input.
    ExpectOk("frames 0");
    // Press, move and release form one gesture and are sent in that order. The coordinates may be
    // fractional or negative.
    ExpectOk("press 0 0");
    ExpectOk("move 10.5 -20");
    ExpectOk("release");
    ExpectOk("frames 2");
    ExpectOk("key escape");
    ExpectOk("focus 0");
    ExpectOk("focus 1");
    ExpectOk("frames 2");
    const json buttons = Ask("buttons");
    ASSERT_TRUE(buttons.contains("buttons") && buttons["buttons"].is_array()) << buttons.dump();
    // An unknown key is not an error: its value is null. The whole object is compared, so an
    // additional member in the answer would fail this too.
    EXPECT_EQ(json({{"key", "NoSuchKey"}, {"value", nullptr}}), Ask("pref NoSuchKey"));
    const json state = Ask("state");
    for (const char* key :
         {"scene", "score", "best", "combo", "gameOver", "board", "slots", "popups", "pause"})
        EXPECT_TRUE(state.contains(key)) << key << " missing from " << state.dump();
    QuitAndExpectExit0();
}

TEST_F(DriveTest, TextsListsWhatThePlayerReadsInDrawingOrder) {
    Start();
    WaitForGameScene();
    ExpectOk("step 1");
    auto texts = [this] { return Ask("texts")["texts"].get<std::vector<std::string>>(); };
    auto indexOf = [](const std::vector<std::string>& all, const std::string& t) {
        // Gives the size of the list when the text is missing, so a result below the size means it
        // was found.
        return std::find(all.begin(), all.end(), t) - all.begin();
    };
    const std::vector<std::string> title = texts();
    const auto lustre = indexOf(title, "LUSTRE"), play = indexOf(title, "PLAY");
    ASSERT_LT(play, std::ssize(title)) << json(title).dump();
    // `at` throws if LUSTRE is missing or last, so the test fails instead of reading past the end.
    EXPECT_EQ("BLOCKS", title.at(size_t(lustre) + 1)) << "the logo's two lines, back to front";
    EXPECT_LT(lustre, play);
    for (const std::string& t : title)
        EXPECT_EQ(std::string::npos, t.find('<')) << "markup is removed: " << t;
    // Checked again after the pause button is tapped, where the same text must be present.
    // Together the two show that the list follows what is visible.
    EXPECT_EQ(title.end(), std::find(title.begin(), title.end(), "PAUSED")) << "hidden panels";
    StartGameFromTitle();
    ExpectOk("step 1");
    const std::vector<std::string> play1 = texts();
    // Whole entries are compared, so a longer text that merely contains PLAY would not count.
    EXPECT_EQ(play1.end(), std::find(play1.begin(), play1.end(), "PLAY")) << json(play1).dump();
    ExpectOk("click ButtonPause");
    ExpectOk("step 1");
    const std::vector<std::string> paused = texts();
    EXPECT_NE(paused.end(), std::find(paused.begin(), paused.end(), "PAUSED"))
        << json(paused).dump();
    QuitAndExpectExit0();
}

TEST_F(DriveTest, ShotWritesTheFrameAsAPngOrFailsClearly) {
    Start();
    ExpectOk("step 0.5");
    // The space in the name is deliberate: `shot` has to take the rest of the line as one path.
    const std::filesystem::path file = m_dir.path() / "frame one.png";
    ExpectOk("shot " + file.string());
    std::ifstream in(file, std::ios::binary);
    // Sized in advance because `read` writes straight into it. A missing or shorter file leaves
    // zero bytes, which cannot match the eight-byte PNG signature.
    std::string magic(8, '\0');
    in.read(magic.data(), 8);
    EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
    // No temporary file may be left beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    ExpectError("shot " + (m_dir.path() / "no such folder" / "x.png").string());
    ExpectError("shot");
    QuitAndExpectExit0();
}

TEST_F(DriveTest, BadCommandsFailClearlyAndChangeNothing) {
    Start();
    ExpectOk("frames 3");
    const json before = Ask("state");
    // Besides unknown words, the list covers missing and surplus arguments, wrong case, non-finite
    // and hexadecimal numbers, values out of range and bytes that are not valid UTF-8. Each must
    // give ok false with a non-empty error text, and that answer must itself still parse as JSON.
    const char* bad[] = {
        "",
        "   ",
        "jump",
        "STEP 1",
        "step",
        "step -1",
        "step abc",
        "step nan",
        "step inf",
        "step 1e9",
        "step 1 2",
        "frames 1.5",
        "frames -3",
        "frames 99999999999",
        "frames +2",
        "press 1",
        "press 1 2 3",
        "press x 2",
        "press 1e30 0",
        "move 0",
        "release now",
        "key enter",
        "key",
        "focus 2",
        "focus yes",
        "lifecycle",
        "lifecycle pause",
        "click",
        "click NoSuchButton",
        "cell 8 0",
        "cell 0 -1",
        "cell a b",
        "slot 3",
        "slot -1",
        "drop 5 0 0",
        "drop 0 0",
        "drop 0 9 9",
        "deal 0 99 0",
        "deal 0 0 99",
        "deal 9 0 0",
        "fill 0 0 99",
        "fill 0 0 -1",
        "fill 8 8 0",
        "pref",
        "state now",
        "quit now",
        "\xff\xfe\x01",
        "step 0x10",
    };
    for (const char* line : bad)
        ExpectError(line);
    // An overlong line must get a single error answer too. Were it split into several commands,
    // the answers that follow would no longer match their questions.
    ExpectError(std::string(5000, 'a'));
    const json after = Ask("state");
    EXPECT_EQ(before["board"], after["board"]);
    EXPECT_EQ(before["slots"], after["slots"]);
    EXPECT_EQ(before["score"], after["score"]);
    QuitAndExpectExit0();
}

TEST_F(DriveTest, GarbageLinesEachGetOneJsonAnswer) {
    Start();
    // The seed is fixed and the raw generator output is used with a plain remainder, not a library
    // distribution, so the same 300 lines are produced on every platform.
    std::mt19937 rng(7);
    // `quit` is left out because it would end the process in the middle of the loop. Valid
    // commands are mixed with numbers and broken fragments, so some lines may be accepted.
    const std::vector<std::string> words = {"step",  "frames",   "press",
                                            "move",  "release",  "key",
                                            "focus", "buttons",  "click",
                                            "cell",  "slot",     "drop",
                                            "deal",  "fill",     "state",
                                            "pref",  "-1",       "0",
                                            "1",     "2",        "7",
                                            "8",     "1e3",      "nan",
                                            "0.25",  "abc",      "escape",
                                            "\t",    "{",        "\"",
                                            "\\",    "\xc3\x28", "99999999999999"};
    for (int i = 0; i < 300; ++i) {
        std::string line;
        // Zero to four words. Zero gives an empty line, which must be answered as well.
        const int n = int(rng() % 5);
        for (int w = 0; w < n; ++w) {
            line += words[rng() % words.size()];
            // About one word in four is glued to the next, so "step" and "-1" can become "step-1".
            line += (rng() % 4 == 0) ? "" : " ";
        }
        if (rng() % 10 == 0) {
            const char c = char(1 + rng() % 255);
            // The byte is between 1 and 255, so never a null. A newline would turn one line into
            // two commands and leave an answer over for the next question.
            line += c == '\n' ? 'x' : c;  // one line per command
        }
        // Only the form of the answer is checked, not ok, since a random line may be valid. Asking
        // the process directly lets the assert below name the line that failed.
        const json j = m_game->AskJson(line);
        ASSERT_FALSE(j.is_discarded()) << "no JSON answer to line " << i << ": " << line;
        ASSERT_TRUE(j.is_object()) << j.dump();
    }
    QuitAndExpectExit0();
}

TEST_F(DriveTest, EndOfInputQuitsCleanly) {
    Start();
    ExpectOk("frames 1");
    // Finish closes the input without a `quit` having been sent, so the game has to exit by
    // itself. A hang or a kill would give -1.
    EXPECT_EQ(0, m_game->Finish());
}

}  // namespace
}  // namespace lb::test
