// The drive protocol's game commands in-process, on the real game scene: drops land the
// anchor block on the named cell, refused drops change nothing, dealt and filled boards,
// game over, popups in opening order, the stepped wall clock, and the game-over check and the
// hint against the rules on random boards.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <random>

#include "apps/game/drive/DriveSession.h"
#include "board/BoardValues.h"
#include "content/game/GameLayout.h"
#include "content/game/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/board/GameManager.h"
#include "game/board/GameScript.h"
#include "game/board/HintSolver.h"
#include "game/data/Static.h"
#include "sdk/Sdk.h"
#include "support/EngineFixture.h"
#include "support/FailingVfs.h"

namespace lb::test {
namespace {

using nlohmann::json;

// The numbers as words of a command, each after a space.
std::string Numbers(std::initializer_list<int> numbers) {
    std::string out;
    for (int n : numbers)
        out += " " + std::to_string(n);
    return out;
}

class DriveSessionTest : public EngineTest {
protected:
    DriveSessionTest() { Open(); }
    /// Loads the game scene, which starts a game, and drives it.
    void Open() {
        // No ad fills: a restart's interstitial would cover the board.
        SdkSettings sdk;
        sdk.ads.control.decline = sdk.adNetwork.control.decline = true;
        Sdk::Create(sdk);
        game::RegisterGameScene(m_engine->scenes());
        m_engine->scenes().LoadScene(game::kGameSceneName);
        m_session = std::make_unique<drive::DriveSession>(*m_engine);
        Ok("step 0.5");
    }
    /// A new engine over the same data folder, playing a new game.
    void Reopen() {
        m_session.reset();
        Restart();
        Static::RemoveMapData();
        Open();
    }
    json Run(const std::string& line) { return json::parse(m_session->Execute(line)); }
    void Ok(const std::string& line) {
        const json j = Run(line);
        ASSERT_EQ(json(true), j.value("ok", json())) << line << " -> " << j.dump();
    }
    json State() { return Run("state"); }
    // Puts piece (index, variant) in slot 0 and lets its grow tween end.
    void DealOnly(int index, int variant) {
        Ok("deal 0 " + std::to_string(index) + " " + std::to_string(variant));
        Ok("step 0.4");
    }

    std::unique_ptr<drive::DriveSession> m_session;
};

TEST_F(DriveSessionTest, DropLandsTheAnchorBlockOnTheNamedCell) {
    // An L turned so that its other blocks lie left of and below the anchor.
    struct Case {
        int index, variant, col, row;
    };
    const Case cases[] = {{3, 2, 5, 5}, {0, 0, 0, 0}, {1, 1, 7, 6}, {4, 0, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "piece " << c.index << "/" << c.variant);
        DealOnly(c.index, c.variant);
        const json cells = State()["slots"][0]["cells"];
        const json drop = Run("drop 0 " + std::to_string(c.col) + " " + std::to_string(c.row));
        EXPECT_EQ(json({{"ok", true}, {"placed", true}}), drop);
        Ok("step 0.5");
        const json board = State()["board"];
        for (const json& off : cells) {
            const int x = c.col + off[0].get<int>(), y = c.row + off[1].get<int>();
            EXPECT_EQ(c.index, board[size_t(y)][size_t(x)].get<int>()) << "cell " << x << "," << y;
        }
        // The next case starts on an empty board.
        GameManager::Existing()->ResetGame();
        Ok("step 0.5");
    }
}

TEST_F(DriveSessionTest, RefusedDropReturnsThePieceAndChangesNothing) {
    Ok("fill 4 4 2");
    DealOnly(1, 0);  // a horizontal domino
    const json before = State();
    const json drop = Run("drop 0 3 4");  // its second block would cover (4, 4)
    EXPECT_EQ(json({{"ok", true}, {"placed", false}}), drop);
    Ok("step 0.5");
    const json after = State();
    EXPECT_EQ(before["board"], after["board"]);
    EXPECT_EQ(before["slots"], after["slots"]);
    EXPECT_EQ(before["score"], after["score"]);
    // Off the board: the piece's second block would hang over the right edge.
    EXPECT_EQ(json({{"ok", true}, {"placed", false}}), Run("drop 0 7 0"));
}

TEST_F(DriveSessionTest, FilledLineClearsWhenTheDropCompletesIt) {
    for (int c = 0; c < 7; ++c)
        Ok("fill " + std::to_string(c) + " 0 5");
    DealOnly(0, 0);
    const int score = State()["score"].get<int>();
    EXPECT_EQ(json({{"ok", true}, {"placed", true}}), Run("drop 0 7 0"));
    Ok("step 1");
    const json state = State();
    EXPECT_EQ(json::array({-1, -1, -1, -1, -1, -1, -1, -1}), state["board"][0]);
    EXPECT_GT(state["score"].get<int>(), score + 10) << "the clear scores beyond the block";
    // Once the wave has run, the tiles show exactly the cells the board holds.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(state["board"][r][c] != -1, state["drawn"][r][c].get<bool>())
                << "cell " << c << "," << r;
}

TEST_F(DriveSessionTest, DealingPiecesThatFitNowhereEndsTheGame) {
    // Every cell but (0, 0) filled (fill never clears lines); dominoes cannot go anywhere.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (r || c)
                Ok("fill " + std::to_string(c) + " " + std::to_string(r) + " 1");
    EXPECT_EQ(json(false), State()["gameOver"]);
    for (int k = 0; k < 3; ++k)
        Run("deal " + std::to_string(k) + " 1 0");
    Ok("step 2");
    const json state = State();
    EXPECT_EQ(json(true), state["gameOver"]);
    EXPECT_FALSE(Run("drop 0 0 0")["ok"].get<bool>());
    EXPECT_FALSE(Run("deal 0 0 0")["ok"].get<bool>());
}

TEST_F(DriveSessionTest, PopupsAreListedInTheOrderTheyOpened) {
    GameScript* gs = GameScript::Existing();
    ASSERT_NE(nullptr, gs);
    EXPECT_EQ(json::array(), State()["popups"]);
    gs->m_popupCombo->SetActive(true);
    Ok("frames 1");
    EXPECT_EQ(json::array({"PopupCombo"}), State()["popups"]);
    gs->m_popupCombo->SetActive(false);
    Ok("frames 1");
    EXPECT_EQ(json::array(), State()["popups"]);
}

TEST_F(DriveSessionTest, WallClockMovesWithSteppedTime) {
    m_engine->device().SetSteppedClock(1700000000);
    const double start = m_engine->device().NowUnixTime();
    EXPECT_NEAR(1700000000, start, 0.001);
    Ok("step 10");
    EXPECT_NEAR(start + 10, m_engine->device().NowUnixTime(), 0.02);
}

TEST_F(DriveSessionTest, QuitEndsTheSession) {
    Ok("quit");
    EXPECT_TRUE(m_session->finished());
    EXPECT_TRUE(m_engine->quitRequested());
    EXPECT_FALSE(Run("state")["ok"].get<bool>());
}

// The game-over check and the hint against the rules on random boards: the game ends
// exactly when no slot piece fits, `hint` answers what the solver proposes, and a drop of
// that placement is always accepted.
TEST_F(DriveSessionTest, GameOverExactlyWhenNothingFitsAndTheHintIsAlwaysPlaced) {
    const auto families = ContentFamilies();
    const HintSolver solver(families);
    std::mt19937 rng(20261225);
    std::uniform_int_distribution<int> family(0, int(families.size()) - 1);
    std::uniform_real_distribution<double> density(0.3, 0.9);
    int over = 0, placed = 0;
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("board " + std::to_string(round));
        // A fresh board: three pieces dealt on it while empty, then its cells filled, then the
        // last deal again, which judges the slots against the filled board.
        GameManager::Existing()->ResetTiles();
        Ok("step 0.4");
        std::vector<std::pair<int, int>> pieces;
        for (int k = 0; k < 3; ++k) {
            const int index = family(rng);
            const int variant = int(rng() % families[size_t(index)].size());
            pieces.emplace_back(index, variant);
            Ok("deal" + Numbers({k, index, variant}));
        }
        const Board board = RandomBoard(rng, density(rng));
        for (int r = 0; r < Board::kSize; ++r)
            for (int c = 0; c < Board::kSize; ++c)
                if (board.IsOccupied({c, r}))
                    Ok("fill" + Numbers({c, r, board.at({c, r}).blockIndex}));
        Ok("deal" + Numbers({2, pieces[2].first, pieces[2].second}));

        std::vector<std::optional<Piece>> slots;
        bool anyFits = false;
        for (const auto& [index, variant] : pieces) {
            slots.push_back(families[size_t(index)][size_t(variant)]);
            anyFits = anyFits || board.AnyFit(*slots.back());
        }
        const json state = Run("state");
        ASSERT_EQ(state["gameOver"].get<bool>(), !anyFits);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(state["slots"][size_t(k)]["enabled"].get<bool>(),
                      board.AnyFit(*slots[size_t(k)]));

        const json hint = Run("hint");
        const auto expected = solver.Solve(board, slots, state["combo"].get<int>());
        if (!anyFits) {
            EXPECT_EQ(hint, json({{"slot", nullptr}}));
            EXPECT_FALSE(expected);
            ++over;
            Reopen();  // the game-over sequence would open its popups: start afresh
            continue;
        }
        ASSERT_TRUE(expected);
        ASSERT_EQ(hint, json({{"slot", expected->slot},
                              {"col", expected->anchor.col},
                              {"row", expected->anchor.row}}));
        const json drop =
            Run("drop" + Numbers({expected->slot, expected->anchor.col, expected->anchor.row}));
        ASSERT_EQ(drop, json({{"ok", true}, {"placed", true}})) << hint.dump();
        ++placed;
        if (Run("state")["gameOver"].get<bool>())
            Reopen();
    }
    EXPECT_GT(over, 10) << "the draw should end some games";
    EXPECT_GT(placed, 60);
}

// Over a disk whose syncs are held: the game goes on saving, but no answer leaves before
// what the game saved is on disk.
class DriveDurabilityTest : public DriveSessionTest {
protected:
    DriveDurabilityTest() { Reopen(); }  // the settings now open through the shim
    ~DriveDurabilityTest() override {
        m_vfs.HoldSyncs(false);
        m_session.reset();
        m_engine.reset();  // before the file system goes
    }
    test::FailingVfs m_vfs;
};

TEST_F(DriveDurabilityTest, ADropIsAnsweredOnlyOnceItsSaveIsSynced) {
    using namespace std::chrono_literals;
    DealOnly(0, 0);
    m_vfs.HoldSyncs(true);
    auto answer = std::async(std::launch::async, [this] { return Run("drop 0 0 0"); });
    EXPECT_EQ(std::future_status::timeout, answer.wait_for(200ms));
    EXPECT_GT(m_vfs.syncsHeld(), 0) << "the save waits on its sync, off the frame thread";
    m_vfs.HoldSyncs(false);
    EXPECT_EQ(json({{"ok", true}, {"placed", true}}), answer.get());
    // What the answer acknowledged is what a fresh read of the file finds.
    PrefsStore onDisk(m_dir.path() / "prefs.sqlite");
    EXPECT_EQ(Prefs::GetString("MapInfo"), onDisk.GetString("MapInfo"));
    EXPECT_FALSE(onDisk.GetString("MapInfo").empty());
}

}  // namespace
}  // namespace lb::test
