// Line clearing through real drops: combos across moves, the wave timing,
// crossing lines and the floating label.

#include <array>
#include <cmath>

#include "board/GameFixture.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/PopupCombo.h"

namespace lb::test {
namespace {

// Each test starts with a running game and known pieces in the slots, prepares nearly full lines,
// and completes them by dropping a piece. Scores and cells are checked right after the drop,
// pictures and the popup after stepping time.
class ClearTest : public GameTest {
protected:
    // Replaces the pieces in slots 0 to 2 with single blocks. Each scores 10 when dropped and
    // fills a one-cell gap, so one drop completes a prepared line.
    ClearTest() {
        StartGame();
        for (int k = 0; k < 3; ++k)
            Deal(k, 0, 0);
    }
    int ActiveLabels() {
        int n = 0;
        for (const auto& row : gm().m_tiles)
            for (Tile* t : row)
                n += t->m_scoreParent->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(ClearTest, AMoveWithoutALineResetsTheCombo) {
    // Set by hand, so the reset to 0 can be seen without playing three clears first.
    gs().m_comboCount = 3;
    ASSERT_TRUE(Drop(0, 2, 2));
    EXPECT_EQ(gs().m_score, 10);
    EXPECT_EQ(gs().m_comboCount, 0);
    EXPECT_EQ(ActiveLabels(), 0);
}

TEST_F(ClearTest, ComboCountsAcrossMovesAndOpensThePopup) {
    // The arguments are the row and the column left free: here row 0 lacks column 3, and below row
    // 5 lacks column 6.
    FillRow(0, 3);
    FillRow(5, 6);
    ASSERT_TRUE(Drop(0, 3, 0));
    EXPECT_EQ(gs().m_score, 110);
    EXPECT_EQ(gs().m_comboCount, 1);
    EXPECT_TRUE(tile(3, 0).m_scoreParent->activeSelf()) << "label at the origin";
    // The cells are free as soon as the drop returns, although their pictures fade later.
    for (int c = 0; c < 8; ++c)
        EXPECT_FALSE(tile(c, 0).isOnBlock()) << "empty at once";
    // Longer than the popup's 0.25 s delay, so a closed popup here means none is coming.
    Seconds(0.35f);
    EXPECT_FALSE(gs().m_popupCombo->activeSelf()) << "no popup for the first clear";

    ASSERT_TRUE(Drop(1, 6, 5));
    // The second clear in a row adds 1100 to the block's 10, where the first added 100.
    EXPECT_EQ(gs().m_score, 110 + 10 + 1100);
    EXPECT_EQ(gs().m_comboCount, 2);
    // The checks at 0.20 s and 0.28 s enclose the 0.25 s opening time.
    Seconds(0.2f);
    EXPECT_FALSE(gs().m_popupCombo->activeSelf());
    Seconds(0.08f);
    ASSERT_TRUE(gs().m_popupCombo->activeSelf()) << "the popup opens 0.25 s after the drop";
    auto* popup =
        gs().m_popupCombo->transform()->GetChild(0)->gameObject()->GetComponent<PopupCombo>();
    // The popup shows one less than m_comboCount, which is 2 by now.
    EXPECT_EQ(popup->m_textCombo->text(), "1");
    EXPECT_EQ(popup->m_textScore->text(), "+1,100");
}

// The floating clear score and the combo popup group digits as the device's locale does.
TEST_F(ClearTest, ClearScoresAreGroupedAsTheDeviceLocaleDoes) {
    ASSERT_TRUE(m_engine->device().SetLocale("de_DE"));
    FillRow(0, 3);
    FillRow(5, 6);
    ASSERT_TRUE(Drop(0, 3, 0));
    Seconds(0.35f);
    ASSERT_TRUE(Drop(1, 6, 5));
    Seconds(0.3f);
    auto* popup =
        gs().m_popupCombo->transform()->GetChild(0)->gameObject()->GetComponent<PopupCombo>();
    EXPECT_EQ(popup->m_textScore->text(), "+1.100");
    Text* label = tile(6, 5).m_scoreParent->GetComponentInChildren<Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "+1.100");
}

TEST_F(ClearTest, WaveRunsFromTheOriginOneTileEvery40ms) {
    FillRow(4, 3);
    std::array<Ref<Image>, 8> images;
    // Column 3 is still the gap and has no block yet. The others are taken now because the drop
    // empties their cells.
    for (int c = 0; c < 8; ++c)
        if (c != 3)
            images[size_t(c)] = tile(c, 4).m_block->m_imageBlock.get();
    // Drag and release are separate here so that the dragged block's picture can be taken in
    // between.
    DragToCell(0, 3, 4);
    images[3] = HolderAnchor()->m_imageBlock.get();  // the placed block is the origin's
    Release();
    std::array<float, 8> vanished{};
    // -1 marks a picture still visible, so only the first moment of vanishing is recorded.
    vanished.fill(-1);
    const float dt = 1.0f / 240;
    for (int i = 0; i * dt < 0.5f; ++i) {
        m_engine->Step(dt);
        // A picture counts as vanished when its object is gone or when it is fully transparent.
        for (int c = 0; c < 8; ++c)
            if (vanished[size_t(c)] < 0 && (!images[size_t(c)] || images[size_t(c)]->alpha() == 0))
                vanished[size_t(c)] = float(i + 1) * dt;
    }
    // 0.15 s at column 3 plus 0.04 s per column of distance: column 0 is three away, 0.15 + 0.12 =
    // 0.27, and column 7 is four away, 0.31.
    const float expected[8] = {0.27f, 0.23f, 0.19f, 0.15f, 0.19f, 0.23f, 0.27f, 0.31f};
    for (int c = 0; c < 8; ++c)
        EXPECT_NEAR(vanished[size_t(c)], expected[c], 1.5f * dt) << "column " << c;
}

// Row 2 and column 4 lack only their shared cell, so one block completes both. Two lines add 1000,
// and nothing else was on the board, so it ends empty.
TEST_F(ClearTest, CrossingLinesScoreTwoAndShowOneLabel) {
    FillRow(2, 4);
    for (int r = 0; r < 8; ++r)
        if (r != 2)
            Fill(4, r);
    ASSERT_TRUE(Drop(0, 4, 2));
    EXPECT_EQ(gs().m_score, 10 + 1000);
    EXPECT_EQ(ActiveLabels(), 1);
    EXPECT_TRUE(tile(4, 2).m_scoreParent->activeSelf());
    EXPECT_TRUE(gm().IsEmptyBoard());
}

TEST_F(ClearTest, TwoRowsShowTheLabelOnTheLowerRowsOrigin) {
    Deal(0, 2, 1);  // vertical line of 3
    FillRow(1, 0);
    FillRow(3, 0);
    ASSERT_TRUE(Drop(0, 0, 1));  // covers (0,1), (0,2), (0,3)
    // Three blocks give 30 and the two rows 1000. Row 2 holds only the piece's middle block and is
    // not a line.
    EXPECT_EQ(gs().m_score, 30 + 1000);
    EXPECT_EQ(ActiveLabels(), 1);
    EXPECT_TRUE(tile(0, 1).m_scoreParent->activeSelf());
}

TEST_F(ClearTest, ARewardOnAClearedTileStaysAsItWas) {
    FillRow(6, 0);
    // Written straight to the board at column 5, row 6, inside the row about to be cleared.
    gm().m_game.board().SetReward({5, 6}, int(RewardType::Coin), 3);
    ASSERT_TRUE(Drop(0, 0, 6));
    EXPECT_EQ(tile(5, 6).rewardType(), RewardType::Coin);
    EXPECT_EQ(tile(5, 6).rewardCount(), 3);
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

TEST_F(ClearTest, FloatingLabelsOverTheEdgeColumnsStayOnTheScreen) {
    // A long score over the first and the last column: each label's text lies inside the
    // screen, near its column.
    const Vec2 screen = Canvas::ScreenSize({640, 1136});
    struct Case {
        int col, row, slot;
    };
    for (const Case c : {Case{0, 0, 0}, Case{7, 5, 1}}) {
        // A high combo makes the score long; the size check below confirms that the label is wide
        // enough to test the edges.
        gs().m_comboCount = 6;
        FillRow(c.row, c.col);
        ASSERT_TRUE(Drop(c.slot, c.col, c.row));
        Seconds(0.1f);
        Text* label = tile(c.col, c.row).m_scoreParent->GetComponentInChildren<Text>(true);
        ASSERT_NE(label, nullptr);
        ASSERT_GE(label->text().size(), 6u) << label->text();
        const Affine2 world = label->transform()->localToWorld();
        // Half the text's width in world units, so it can be compared with the screen, whose x
        // runs from -screen.x / 2 to screen.x / 2.
        const float half = label->preferredSize().x * world.ScaleFactors().x / 2;
        const float centre = world.Apply({0, 0}).x;
        EXPECT_GE(centre - half, -screen.x / 2) << "column " << c.col << ": " << label->text();
        EXPECT_LE(centre + half, screen.x / 2) << "column " << c.col << ": " << label->text();
        // The label may be moved inwards to fit, but its centre stays within half its width plus
        // 60 of the column's centre.
        EXPECT_LT(std::fabs(centre - CellCentre(c.col, c.row).x), half + 60)
            << "column " << c.col << ": near its column";
        Seconds(1);
    }
}

}  // namespace
}  // namespace lb::test
