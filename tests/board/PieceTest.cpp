// Pieces: the weighted roll, the group rule, the template table and the slots' judgement.

#include <set>

#include "board/GameFixture.h"
#include "content/game/PieceShapes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "game/board/Game.h"
#include "game/board/PrefabManager.h"

namespace lb::test {
namespace {

// The pick is the first index whose running sum reaches the roll. Weights 10, 20, 70 give sums 10,
// 30, 100, so rolls 1 to 10 pick index 0, 11 to 30 index 1 and 31 to 100 index 2. The cases sit on
// both sides of each border.
TEST(PieceRollTest, WeightedPickByRunningSum) {
    const std::vector<int> w{10, 20, 70};
    const std::pair<int, int> cases[] = {{1, 0}, {10, 0}, {11, 1}, {30, 1}, {31, 2}, {100, 2}};
    for (auto [roll, expected] : cases)
        EXPECT_EQ(PieceTable::PickIndex(w, roll, 0), expected) << "roll " << roll;
    // Weights adding to 90: a roll above keeps the previous draw's index.
    EXPECT_EQ(PieceTable::PickIndex({30, 30, 30}, 95, 0), 0);
    // The same roll with another last argument shows that the result is that argument, not a fixed
    // index.
    EXPECT_EQ(PieceTable::PickIndex({30, 30, 30}, 95, 2), 2);
}

TEST(PieceShapesTest, WeightsAddUpAndEveryTemplateHasOneAnchor) {
    int sum = 0;
    for (const auto& f : game::PieceFamilies()) {
        sum += f.weight;
        for (const auto& shape : f.variants) {
            int anchors = 0;
            for (Vec2 p : shape)
                anchors += p == Vec2{0, 0} ? 1 : 0;
            EXPECT_EQ(anchors, 1) << f.name;
        }
    }
    // With a total of 100, each roll from 1 to 100 lands in a family and the fallback to the
    // previous index isn't needed.
    EXPECT_EQ(sum, 100);
    EXPECT_EQ(game::PieceFamilies()[0].variants[0].size(), 1u) << "family 0 is the single block";
}

class PieceTest : public GameTest {};

TEST_F(PieceTest, TemplateTableMatchesTheContent) {
    const auto& table = PrefabManager::Instance()->m_blockObjs;
    ASSERT_EQ(table.size(), game::PieceFamilies().size());
    EXPECT_EQ(table[3].m_block.size(), 4u);
    // Prefab paths end in family and variant, both counted from 0.
    EXPECT_EQ(table[3].m_block[2], "Prefab/Blocks/Block3_2");
}

TEST_F(PieceTest, ARefillDealsAtMostOneLargeShape) {
    StartGame();
    int groupSeen = 0;
    // The deal is random, so the rule is checked over many refills, each starting from three empty
    // slots.
    for (int i = 0; i < 300; ++i) {
        for (int k = 0; k < 3; ++k)
            EmptySlot(k);
        gm().SetBlocks(false);
        int group = 0;
        for (int k = 0; k < 3; ++k)
            group += PieceTable::IsGroupIndex(slot(k).m_randNum) ? 1 : 0;
        ASSERT_LE(group, 1) << "refill " << i;
        groupSeen += group;
        Frames(1);
    }
    // Without this, a dealer that never gave a large shape would pass the limit above.
    EXPECT_GT(groupSeen, 50) << "large shapes do come up";
}

TEST_F(PieceTest, SlotTurnsGreyWhenItsPieceFitsNowhereAndBackWhenRoomReturns) {
    StartGame();
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if ((r % 3) != 1 || (c % 3) != 1)
                Fill(c, r);  // free cells never adjacent
    // Free cells are those with row and column both in 1, 4, 7: nine lone holes, none big enough
    // for the square.
    Deal(0, 9, 0);           // 2 x 2 square
    EXPECT_FALSE(slot(0).m_isEnable);
    auto* area = slot(0).gameObject()->GetComponent<BoxCollider2D>();
    EXPECT_FALSE(area->enabled());
    Image* img = slot(0).m_blockParent->m_blocks[0]->m_imageBlock.get();
    EXPECT_EQ(img->material(), slot(0).m_blockMaterial);

    // Opens the corner square of columns 0 to 1 and rows 0 to 1. SetEnable then judges the piece
    // afresh, returns the result and switches touch area and material to match.
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r)
            tile(c, r).ResetTile();
    EXPECT_TRUE(slot(0).SetEnable());
    EXPECT_TRUE(area->enabled());
    EXPECT_EQ(img->material(), nullptr);

    EmptySlot(1);
    // For an empty slot SetEnable reports false but leaves the touch area alone, hence the
    // comparison with its earlier state instead of a fixed value.
    const bool areaBefore = slot(1).gameObject()->GetComponent<BoxCollider2D>()->enabled();
    EXPECT_FALSE(slot(1).SetEnable());
    EXPECT_EQ(slot(1).gameObject()->GetComponent<BoxCollider2D>()->enabled(), areaBefore);
}

TEST_F(PieceTest, FitTestTriesEveryAnchorAndKeepsOffsetsInside) {
    StartGame();
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (!(r == 0 && c >= 6))
                Fill(c, r);
    // Only the last two cells of the bottom row are free.
    EXPECT_TRUE(gm().CheckPossibleBlock({{0, 0}, {1, 0}}));
    // An upright domino needs a free cell in row 1, and there is none.
    EXPECT_FALSE(gm().CheckPossibleBlock({{0, 0}, {0, 1}}));
    // Negative offsets: a piece anchored in its middle must stay inside the board.
    EXPECT_TRUE(gm().CheckPossibleBlock({{-1, 0}, {0, 0}}));
    // Anchored at column 6 the piece would need the filled column 5, and at column 7 it would
    // reach column 8, off the board. The two-cell piece before it fits with its anchor at column
    // 7.
    EXPECT_FALSE(gm().CheckPossibleBlock({{-1, 0}, {0, 0}, {1, 0}}));
    // A piece without cells has nothing that could fail to fit.
    EXPECT_TRUE(gm().CheckPossibleBlock({}));
}

}  // namespace
}  // namespace lb::test
