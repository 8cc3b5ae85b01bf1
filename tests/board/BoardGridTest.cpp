// The board's geometry: bounds, position-to-cell mapping at edges and borders; the scene's
// controllers found only in their scene.

#include "board/GameFixture.h"
#include "game/app/MainManager.h"
#include "game/app/stages/StageManager.h"
#include "game/board/PrefabManager.h"

namespace lb::test {
namespace {

class BoardGridTest : public GameTest {};

TEST_F(BoardGridTest, GridIsEightByEightAroundTheLayout) {
    ASSERT_EQ(gm().m_tiles.size(), 8u);
    for (const auto& row : gm().m_tiles)
        EXPECT_EQ(row.size(), 8u);
    EXPECT_FLOAT_EQ(gm().distX, 70);
    EXPECT_FLOAT_EQ(gm().distY, 70);
    EXPECT_FLOAT_EQ(gm().startPanelPos.x, -280);
    EXPECT_FLOAT_EQ(gm().startPanelPos.y, -220);
    EXPECT_FLOAT_EQ(gm().endPanelPos.x, 280);
    EXPECT_FLOAT_EQ(gm().endPanelPos.y, 340);
    EXPECT_EQ(tile(3, 5).m_pos, (Vec2{3, 5}));
    EXPECT_TRUE(gs().m_isGameOver) << "the board is idle until a game starts";
}

TEST_F(BoardGridTest, PositionToCellAtEdgesAndBorders) {
    struct Case {
        Vec2 p;
        bool onBoard;
        int col, row;    // index conversions
        bool hasPicked;  // GetPickedTile finds a cell
    };
    const Case cases[] = {
        {{-280, -220}, true, 0, 0, true},   // lower-left corner, on the board
        {{280, 340}, true, 8, 8, false},    // upper-right corner: on the board, no cell
        {{-210, 0}, true, 1, 3, true},      // border between columns 0 and 1: the right one
        {{-281, 0}, false, 0, 3, true},     // just left of the board still truncates to 0
        {{0, 340.5f}, false, 4, 8, false},  // above the top
        {{279.9f, -219.9f}, true, 7, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point (" << c.p.x << ", " << c.p.y << ")");
        EXPECT_EQ(gm().IsInTile(c.p), c.onBoard);
        EXPECT_EQ(gm().ConvertPosXToIndex(c.p.x), c.col);
        EXPECT_EQ(gm().ConvertPosYToIndex(c.p.y), c.row);
        EXPECT_EQ(gm().GetPickedTile({float(c.col), float(c.row)}) != nullptr, c.hasPicked);
    }
    // On a border the scan finds the lower or left cell first.
    EXPECT_EQ(gm().GetTilePos({-210, 0}), &tile(0, 3));
    EXPECT_EQ(gm().GetTilePos({-245, -150}), &tile(0, 0));
    EXPECT_EQ(gm().GetTilePos({0, 400}), nullptr);
    EXPECT_EQ(gm().GetPickedTile({-1, 0}), nullptr);
}

TEST_F(BoardGridTest, ResetTileLeavesAnEmptyCellAlone) {
    Tile& t = tile(2, 2);
    t.SetTempOnBlock(true);  // a preview mark, no block object
    t.ResetTile();
    EXPECT_TRUE(t.isTempOnBlock());
    t.SetLoadBlock();
    EXPECT_EQ(t.m_childParent->childCount(), 0) << "an empty restored cell creates nothing";
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

// The board's controllers belong to the game scene: outside it nothing makes one up.
class ControllerLookupTest : public EngineTest {};

TEST_F(ControllerLookupTest, TheBoardsControllersAreNeverMadeUpOutsideTheirScene) {
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameScript::Instance(), nullptr);
    EXPECT_EQ(PrefabManager::Instance(), nullptr);
    EXPECT_EQ(m_engine->FindObjectOfType<GameManager>(), nullptr) << "none was created";
    EXPECT_EQ(m_engine->FindObjectOfType<GameScript>(), nullptr);
    EXPECT_TRUE(m_engine->log().Contains("GameManager: the scene has no board"));
    EXPECT_TRUE(m_engine->log().Contains("GameScript: the scene has no game script"));
}

TEST_F(ControllerLookupTest, TheMainScreensControllersAreNeverMadeUpOutsideTheirScene) {
    EXPECT_EQ(MainManager::Instance(), nullptr);
    EXPECT_EQ(StageManager::Instance(), nullptr);
    EXPECT_EQ(m_engine->FindObjectOfType<MainManager>(), nullptr) << "none was created";
    EXPECT_EQ(m_engine->FindObjectOfType<StageManager>(), nullptr);
    EXPECT_TRUE(m_engine->log().Contains("MainManager: the scene has no main screen"));
    EXPECT_TRUE(m_engine->log().Contains("StageManager: the scene has no stage map"));
}

}  // namespace
}  // namespace lb::test
