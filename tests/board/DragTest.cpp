// Touch, drag and drop through the pointer: lift, finger offset, shadow, line preview, drops.

#include "board/GameFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/data/Static.h"

namespace lb::test {
namespace {

// Plays drags through the pointer on a running game: one known piece is dealt to each slot, a
// press lifts a piece into the holder, moves carry it over the cells, and a release places it or
// sends it back. Each queued pointer event runs one frame, and tweens are waited out with Seconds
// before their end state is read. DragToCell leaves the pointer down, so tests inspect shadow and
// line preview before they release. Sprites tell a preview from a settled block, because a
// previewed line takes on the sprite of the held piece.
class DragTest : public GameTest {
protected:
    DragTest() {
        StartGame();
        Deal(0, 0, 0);  // single block
        Deal(1, 2, 0);  // horizontal line of 3
        Deal(2, 9, 0);  // 2 x 2 square
    }
    // The holder's sprites are indexed by block index, so FamilySprite(4) is what a block filled
    // with index 4 shows. The index isn't range checked.
    const SpriteRef& FamilySprite(int i) { return holder().m_sprites[size_t(i)]; }
};

TEST_F(DragTest, LiftRaisesThePieceAndKeepsTheFingerOffset) {
    // The grab is 30 right of and 20 above the slot's centre, so a holder that snapped to the
    // finger would show up in the position checks below.
    const Vec2 grab{game::kSlotX[1] + 30, game::kSlotY + 20};
    Press(grab);
    EXPECT_TRUE(holder().gameObject()->activeSelf());
    EXPECT_FALSE(slot(1).gameObject()->activeSelf()) << "the slot hides while its piece is lifted";
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(slot(k).gameObject()->GetComponent<BoxCollider2D>()->enabled());
    // A move to the same point runs a drag frame without displacement, so the start position is
    // taken before the finger travels.
    Move(grab);
    Seconds(0.15f);
    const Vec2 start = holder().transform()->position().xy();
    EXPECT_EQ(start, (Vec2{game::kSlotX[1], game::kSlotY})) << "the holder starts at the slot";
    const Vec2 piece = holder().m_blockParent->transform()->position().xy();
    EXPECT_NEAR(piece.y - start.y, 200, 0.01) << "the piece rises 200 above the finger";

    Move(grab + Vec2{-120, 300});
    const Vec2 moved = holder().transform()->position().xy();
    EXPECT_NEAR(moved.x - start.x, -120, 0.6);
    // The tolerance is wider than for the lift because the pointer position goes through screen
    // coordinates and back to world units.
    EXPECT_NEAR(moved.y - start.y, 300, 0.6);
    Release();
}

TEST_F(DragTest, ShadowAndLinePreviewFollowTheBlocks) {
    // Row 2 is one block short, at column 5, so the single from slot 0 is enough to complete it.
    FillRow(2, /*skipCol=*/5, /*index=*/4);
    Tile& target = tile(5, 2);
    DragToCell(0, 5, 2);
    EXPECT_TRUE(target.isTempOnBlock());
    EXPECT_EQ(target.m_imageTop->sprite(), FamilySprite(0)) << "the shadow shows the piece";
    for (int c = 0; c < 8; ++c) {
        // Column 5 holds a shadow but no fixed block, so there is no block sprite to read there.
        if (c == 5)
            continue;
        EXPECT_EQ(tile(c, 2).m_block->m_imageBlock->sprite(), FamilySprite(0))
            << "row 2 previews its clear, column " << c;
    }

    // Off the board: the shadow and the preview go away.
    Move(Vec2{game::kSlotX[0], game::kSlotY - 250});
    // The pointer is 250 below the slot while the piece rides 200 above the pointer, so the piece
    // itself is clear of the board too. The extra frames let the cells react.
    Frames(3);
    EXPECT_FALSE(target.isTempOnBlock());
    EXPECT_EQ(target.m_imageTop->sprite(), target.originSprite());
    for (int c = 0; c < 8; ++c) {
        if (c == 5)
            continue;
        // The preview only borrowed the held piece's sprite; each block must show that of its own
        // index 4 again.
        EXPECT_EQ(tile(c, 2).m_block->m_imageBlock->sprite(), FamilySprite(4));
    }
    Release();
}

TEST_F(DragTest, LinePreviewOfAColumnAndOfARowWithAColumn) {
    // Column 4 full but for row 2, and a block off both lines at (0, 0).
    for (int r = 0; r < 8; ++r)
        if (r != 2)
            Fill(4, r, 4);
    Fill(0, 0, 7);
    DragToCell(0, 4, 2);
    for (int r = 0; r < 8; ++r)
        if (r != 2)
            EXPECT_EQ(tile(4, r).m_block->m_imageBlock->sprite(), FamilySprite(0))
                << "column 4 previews its clear, row " << r;
    EXPECT_EQ(tile(0, 0).m_block->m_imageBlock->sprite(), FamilySprite(7));
    Release();
    // The release completed column 4. The wait lets that clear play out before row 5 is filled,
    // which uses cell (4, 5) again.
    Seconds(0.5f);

    // Row 5 full but for column 6 and column 6 full but for row 5: one single completes both.
    FillRow(5, /*skipCol=*/6, /*index=*/3);
    for (int r = 0; r < 8; ++r)
        if (r != 5)
            Fill(6, r, 3);
    // The first drop used slot 0's single, and slots 1 and 2 still hold pieces, so no new deal
    // came and the slot is filled by hand.
    Deal(0, 0, 0);
    DragToCell(0, 6, 5);
    // One counter walks both lines: i is the column along row 5 and the row along column 6. The
    // crossing (6, 5) is skipped in both, as it is still empty.
    for (int i = 0; i < 8; ++i) {
        if (i != 6)
            EXPECT_EQ(tile(i, 5).m_block->m_imageBlock->sprite(), FamilySprite(0))
                << "row 5, column " << i;
        if (i != 5)
            EXPECT_EQ(tile(6, i).m_block->m_imageBlock->sprite(), FamilySprite(0))
                << "column 6, row " << i;
    }
    EXPECT_EQ(tile(0, 0).m_block->m_imageBlock->sprite(), FamilySprite(7)) << "off both lines";
    Release();
}

TEST_F(DragTest, APieceHalfOffTheBoardCastsNoShadowAndLetsGoOfTheLeavingCell) {
    // The 3-line with its anchor on column 6: its third block is off the board.
    DragToCell(1, 6, 4);
    // The line would cover columns 6, 7 and 8. The two cells on the board still register the
    // blocks above them, although the piece as a whole can't be placed.
    EXPECT_TRUE(tile(6, 4).isTempOnBlock());
    EXPECT_TRUE(tile(7, 4).isTempOnBlock());
    EXPECT_NE(tile(6, 4).m_imageTop->sprite(), FamilySprite(2))
        << "a piece that does not fit casts no shadow";
    Release();
    Seconds(0.2f);
    EXPECT_FALSE(tile(6, 4).isTempOnBlock()) << "the flight back lets go of the cells";
    EXPECT_FALSE(tile(7, 4).isTempOnBlock());
}

TEST_F(DragTest, PassingOverAnOccupiedCellLeavesItAsItWas) {
    Fill(4, 4, 7);
    Tile& busy = tile(4, 4);
    // Taken before the drag, so the last check compares against the sprite the block had at rest.
    const SpriteRef own = busy.m_block->m_imageBlock->sprite();
    DragToCell(0, 4, 4);
    EXPECT_TRUE(busy.isTempOnBlock());
    EXPECT_EQ(busy.m_imageTop->sprite(), busy.originSprite()) << "no shadow on a full cell";
    // DragToCell doesn't return where the pointer ended, so m_prevPos supplies it; adding one cell
    // pitch shifts the piece from column 4 to column 5.
    Move(gm().m_prevPos.xy() + Vec2{game::kCellPitch, 0});  // on to the next cell
    Frames(3);
    EXPECT_TRUE(tile(5, 4).isTempOnBlock());
    EXPECT_TRUE(busy.isOnBlock());
    // A full cell keeps this flag after the piece has moved on, unlike an empty cell, which drops
    // it.
    EXPECT_TRUE(busy.isTempOnBlock());
    EXPECT_EQ(busy.m_block->m_imageBlock->sprite(), own);
    Release();
}

TEST_F(DragTest, ADropThatFitsFixesThePieceAndEmptiesTheSlot) {
    ASSERT_TRUE(Drop(2, 3, 3));
    // Four blocks at 10 points each, with no line completed.
    EXPECT_EQ(gs().m_score, 40);
    for (Vec2 p : {Vec2{3, 3}, Vec2{4, 3}, Vec2{3, 4}, Vec2{4, 4}}) {
        Tile& t = tile(int(p.x), int(p.y));
        EXPECT_TRUE(t.isOnBlock());
        EXPECT_EQ(t.blockIndex(), 9);
        EXPECT_EQ(t.m_childParent->childCount(), 1);
    }
    EXPECT_FALSE(holder().gameObject()->activeSelf());
    EXPECT_TRUE(slot(2).gameObject()->activeSelf());
    EXPECT_EQ(slot(2).GetChildCount(), 0);
    EXPECT_FALSE(slot(2).m_isEnable) << "an empty slot is judged unusable";
    // The blocks belong to their cells at once, but they still slide into place, so the position
    // is read after the tween.
    Seconds(0.2f);
    EXPECT_EQ(
        tile(3, 3).m_childParent->GetChild(0)->gameObject()->rectTransform()->anchoredPosition(),
        (Vec2{0, 0}))
        << "the block slid to the cell's centre";
}

TEST_F(DragTest, ADropThatDoesNotFitFliesBack) {
    // The square would cover columns 3 and 4 of rows 3 and 4; this block takes its far corner.
    Fill(4, 4);
    EXPECT_FALSE(Drop(2, 3, 3)) << "one cell is occupied";
    EXPECT_EQ(gs().m_score, 0);
    EXPECT_FALSE(tile(3, 3).isOnBlock());
    // Drop runs just the frame of the release, so the flight is still under way here. The slot
    // shows again when the piece lands.
    EXPECT_FALSE(slot(2).gameObject()->activeSelf()) << "the slot waits for the flight";
    Seconds(0.15f);
    EXPECT_TRUE(slot(2).gameObject()->activeSelf());
    EXPECT_EQ(slot(2).GetChildCount(), 1) << "the same piece is back";
    EXPECT_FALSE(holder().gameObject()->activeSelf());
    // The lift switched off the colliders of all three slots, so all three must come back, or the
    // other pieces couldn't be picked up.
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(slot(k).gameObject()->GetComponent<BoxCollider2D>()->enabled());
}

TEST_F(DragTest, DroppingTheLastPieceDealsThreeNewOnes) {
    ASSERT_TRUE(Drop(0, 0, 0));
    ASSERT_TRUE(Drop(1, 2, 2));
    // The three pieces share no cell and complete no line, so each drop succeeds and this one
    // empties the last slot.
    ASSERT_TRUE(Drop(2, 5, 5));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(slot(k).GetChildCount(), 1) << "slot " << k;
}

class DragUiTest : public DragTest {
protected:
    DragUiTest() {
        GameObject* go =
            GameObject::CreateUI("TestButton", FindObjectOfType<Canvas>()->transform());
        go->rectTransform()->SetAnchoredPosition(kButton);
        go->rectTransform()->SetSizeDelta({120, 120});
        go->AddComponent<Image>();
        go->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        Frames(1);
    }
    // A press here lies over both the button and the board, which is what makes the two compete
    // for it.
    static constexpr Vec2 kButton{0, 200};  // over the board's upper half
    int clicks = 0;
};

TEST_F(DragUiTest, APressOnTheUiNeverReachesTheBoard) {
    Press(kButton);
    EXPECT_TRUE(gm().isClickOnUi);
    // The pointer is still down from the press on the button, so crossing slot 0 must not lift its
    // piece.
    Move({game::kSlotX[0], game::kSlotY});
    Frames(2);
    EXPECT_FALSE(holder().gameObject()->activeSelf());
    Release();
    EXPECT_FALSE(gm().isClickOnUi);
    EXPECT_EQ(slot(0).GetChildCount(), 1);
}

TEST_F(DragUiTest, ReleasingADraggedPieceOverAButtonDoesNotPressIt) {
    Press({game::kSlotX[2], game::kSlotY});
    // The repeated position gives the lift a drag frame before the pointer heads for the button.
    Move({game::kSlotX[2], game::kSlotY});
    Move(kButton);
    Frames(2);
    Release();
    EXPECT_EQ(clicks, 0);
    // A plain tap on the button still works once the drag is over.
    Seconds(0.2f);
    Press(kButton);
    Release();
    EXPECT_EQ(clicks, 1);
}

TEST(DragVolumeTest, EffectsSwitchOffStartsTheSceneSilent) {
    struct Fixture : GameTest {
        // The test framework's base class leaves TestBody pure virtual, so the local fixture needs
        // a body before it can be created by hand.
        void TestBody() override {}
        void Run() {
            Static::s_userInfo().m_isFx = false;
            Static::SaveUserData();
            // Relaunch isn't used because the user data has to be loaded between the new engine
            // and the scene, which takes its volume from it.
            Restart();
            Static::LoadUserData();
            LoadGame();
            EXPECT_EQ(m_engine->audio().masterVolume(), 0);
        }
    } f;
    f.Run();
}

TEST_F(DragTest, NoLiftWhileTheGameIsOver) {
    gs().m_isGameOver = true;
    Press({game::kSlotX[0], game::kSlotY});
    EXPECT_FALSE(holder().gameObject()->activeSelf());
    Release();
    EXPECT_EQ(slot(0).GetChildCount(), 1);
}

}  // namespace
}  // namespace lb::test
