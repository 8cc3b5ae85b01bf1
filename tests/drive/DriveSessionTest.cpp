// The drive protocol's game commands in-process, on the real game scene: drops land the
// anchor block on the named cell, refused drops change nothing, dealt and filled boards,
// game over, popups in opening order, and the stepped wall clock.
#include <gtest/gtest.h>

#include "apps/game/drive/DriveSession.h"
#include "content/game/GameLayout.h"
#include "content/game/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "game/board/GameManager.h"
#include "game/board/GameScript.h"
#include "sdk/Sdk.h"
#include "support/EngineFixture.h"

namespace lb::test {
namespace {

using nlohmann::json;

class DriveSessionTest : public EngineTest {
protected:
    DriveSessionTest() {
        // No ad fills: a restart's interstitial would cover the board.
        SdkSettings sdk;
        sdk.ads.control.decline = sdk.adNetwork.control.decline = true;
        Sdk::Create(sdk);
        game::RegisterGameScene(m_engine->scenes());
        m_engine->scenes().LoadScene(game::kGameSceneName);
        m_session = std::make_unique<drive::DriveSession>(*m_engine);
        Ok("step 0.5");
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

}  // namespace
}  // namespace lb::test
