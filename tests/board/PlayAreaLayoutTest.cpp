// The play state at every screen shape: the reference layout on the reference canvas, the
// board and slots grown into the height of wider screens, nothing off screen or overlapping,
// the safe area kept clear, and a resized window laid out again with the pointer following.
#include <gtest/gtest.h>

#include <cmath>

#include "board/GameFixture.h"
#include "content/game/PlayAreaLayout.h"

namespace lb::test {
namespace {

using game::ComputePlayLayout;
using game::PlayLayout;

Vec2 CanvasFor(float w, float h) {
    return Viewport::Expand({640, 1136}, {w, h});
}

TEST(PlayLayoutTest, ReferenceShapesGiveTheReferenceLayout) {
    for (const Vec2 canvas : {Vec2{640, 1136}, CanvasFor(540, 960), CanvasFor(1080, 1920)}) {
        const PlayLayout l = ComputePlayLayout(canvas);
        EXPECT_EQ(l.scale, 1.0f) << canvas.x << "x" << canvas.y;
        EXPECT_EQ(l.barY, game::kTopBarY);
        EXPECT_EQ(l.boardY, game::kBoardCentre.y);
        EXPECT_EQ(l.slotY, game::kSlotY);
    }
}

TEST(PlayLayoutTest, EveryShapeFitsWithoutOverlap) {
    struct Case {
        float w, h;
        float insetTop, insetBottom;  // world units outside the safe area
        bool grows;                   // the board is larger than on the reference
    };
    const Case cases[] = {
        {540, 960, 0, 0, false},    {1080, 2400, 0, 0, false}, {1080, 2400, 90, 60, false},
        {1200, 1920, 0, 0, true},   {1536, 2048, 0, 0, true},  {2048, 1536, 0, 0, true},
        {2048, 1536, 50, 50, true}, {3000, 800, 0, 0, true},
    };
    for (const Case& c : cases) {
        const Vec2 canvas = CanvasFor(c.w, c.h);
        const PlayLayout l = ComputePlayLayout(canvas, c.insetTop, c.insetBottom);
        const float k = l.scale;
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " insets " << c.insetTop << "/"
                                        << c.insetBottom << ": scale " << k);
        EXPECT_EQ(k > 1.001f, c.grows);
        const float top = canvas.y / 2 - c.insetTop, bottom = -canvas.y / 2 + c.insetBottom;
        const float half = game::kBoardPanelSize / 2 * k;
        EXPECT_LE(2 * half, canvas.x - 40) << "the board fits the width";
        EXPECT_LE(l.barY + game::kTopBarSize.y / 2, top) << "the top bar is on screen";
        EXPECT_LE(l.boardY + half, l.barY - game::kTopBarSize.y / 2 - 30) << "board under bar";
        const float areaHalf = game::kSlotSize.y / 2 * k;
        EXPECT_LE(l.slotY + areaHalf, l.boardY - half) << "slots under the board";
        EXPECT_GE(l.slotY - areaHalf, bottom + 30) << "the slots are on screen";
        EXPECT_LE(3 * game::kSlotSize.x * k, canvas.x + 1) << "the slots fit the width";
    }
}

class PlayAreaLayoutTest : public GameTest {
protected:
    void ResizeTo(int w, int h) {
        m_engine->device().SetScreenSize(w, h);
        m_engine->input().SetScreenHeight(float(h));
        Frames(1);
    }
    float Pitch() { return CellCentre(1, 0).x - CellCentre(0, 0).x; }
};

TEST_F(PlayAreaLayoutTest, TabletBoardIsLargerAndTakesDropsWhereThePointerIs) {
    Restart();
    m_engine->device().SetScreenSize(1536, 2048);
    m_engine->input().SetScreenHeight(2048);
    LoadGame();
    StartGame();
    const float k = gm().m_controlPanel->lossyScale().x;
    EXPECT_GT(k, 1.05f);
    EXPECT_NEAR(Pitch(), game::kCellPitch * k, 1e-3);

    Deal(0, 1, 0);  // a horizontal domino
    DragToCell(0, 3, 4);
    // The lifted piece has grown to the board's scale: its blocks one cell pitch apart.
    BlockParent* piece = holder().m_blockParent.get();
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(piece->m_blocks.size(), 2u);
    EXPECT_NEAR(std::fabs(piece->m_blocks[1]->transform()->position().x -
                          piece->m_blocks[0]->transform()->position().x),
                Pitch(), 0.5);
    Release();
    EXPECT_EQ(BoardRow(4), (std::vector<int>{-1, -1, -1, 1, 1, -1, -1, -1}));
}

TEST_F(PlayAreaLayoutTest, ResizedWindowIsLaidOutAgainAndThePointerFollows) {
    StartGame();
    const Vec2 before = CellCentre(0, 0);
    ResizeTo(2048, 1536);
    EXPECT_GT(Pitch(), game::kCellPitch * 1.1f);
    EXPECT_NE(CellCentre(0, 0), before);
    Deal(0, 0, 0);  // single blocks
    Deal(1, 0, 0);
    EXPECT_TRUE(Drop(0, 0, 0)) << "a drop lands on the cell under the piece";
    EXPECT_NE(BoardRow(0)[0], -1);

    ResizeTo(540, 960);
    EXPECT_NEAR(Pitch(), game::kCellPitch, 1e-3);
    EXPECT_EQ(CellCentre(0, 0), before);
    EXPECT_TRUE(Drop(1, 7, 7));
    EXPECT_NE(BoardRow(7)[7], -1);
}

}  // namespace
}  // namespace lb::test
