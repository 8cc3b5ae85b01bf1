// Game over, the grey sequence and the popup step; continue's ripple; restart; the review
// counter.

#include <cmath>

#include "board/GameFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Image.h"
#include "game/data/Static.h"
#include "game/data/StoredKeys.h"

namespace lb::test {
namespace {

class GameOverTest : public GameTest {
protected:
    GameOverTest() { StartGame(); }
    /// Two free cells per row and column, never next to each other; blocks of index 1 and 2.
    void FillSparse() {
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (c != r && c != (r + 4) % 8)
                    Fill(c, r, 1 + (r + c) % 2);
    }
    float Grey(int index) {
        return gm().m_blockMaterials[size_t(index)]->GetFloat("_GrayscaleAmount");
    }
};

TEST_F(GameOverTest, LastPlacementEndsTheGameGreysByColourAndOpensThePopup) {
    FillSparse();
    Deal(0, 0, 0);
    Deal(1, 6, 0);  // 3 x 3: fits nowhere
    Deal(2, 6, 0);
    ASSERT_FALSE(gs().m_isGameOver);
    ASSERT_TRUE(Drop(0, 0, 0));
    EXPECT_TRUE(gs().m_isGameOver);
    EXPECT_TRUE(Static::HasMapData()) << "the placement that ends the game is saved too";
    EXPECT_EQ(gm().m_setMaterialIndexes.size(), 3u);
    EXPECT_EQ(tile(1, 0).m_block->m_imageBlock->material(),
              gm().m_blockMaterials[size_t(tile(1, 0).blockIndex())]);

    // Colours start greying at 0, 0.2 and 0.4 s, one second each; the popup step at 2.1 s.
    Seconds(0.5f);
    EXPECT_NEAR(Grey(0), 0.5f, 0.04f);
    EXPECT_NEAR(Grey(1), 0.3f, 0.04f);
    EXPECT_NEAR(Grey(2), 0.1f, 0.04f);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(Grey(2), 1);
    EXPECT_FALSE(gs().m_popupGameOver->activeSelf());
    Seconds(0.15f);
    EXPECT_TRUE(gs().m_popupGameOver->activeSelf());
    EXPECT_FALSE(Static::HasMapData()) << "the popup step deletes the saved game";
    EXPECT_EQ(Prefs::GetInt(StoredKeys::PlayCount, -1), 1);
}

TEST_F(GameOverTest, ContinueEmptiesTheBoardInARippleAndKeepsTheScore) {
    FillSparse();
    for (int k = 0; k < 3; ++k)
        Deal(k, 6, 0);
    gm().GameOverChecker();
    ASSERT_TRUE(gs().m_isGameOver);
    gs().m_score = 1234;
    Ref<Image> centre = tile(5, 4).m_block->m_imageBlock.get();  // row 4, column 5: ring 1
    Ref<Image> origin = tile(1, 0).m_block->m_imageBlock.get();  // row 0: ring 4

    gs().OnUseContinueGame();
    EXPECT_FALSE(gs().m_isGameOver);
    EXPECT_EQ(gs().m_comboCount, 0);
    Seconds(0.52f);  // the "Game Continue" animation
    EXPECT_TRUE(gm().IsEmptyBoard());
    EXPECT_EQ(gs().m_score, 1234);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(slot(k).GetChildCount(), 1);
    EXPECT_GT(centre->alpha(), 0);
    Seconds(0.12f);
    EXPECT_EQ(centre->alpha(), 0) << "ring 1 clears at 0.1 s";
    EXPECT_GT(origin->alpha(), 0);
    Seconds(0.3f);
    EXPECT_EQ(origin->alpha(), 0) << "row 0 clears at 0.4 s";
}

TEST_F(GameOverTest, RestartCountsThePlayAndStartsAfresh) {
    FillSparse();
    gs().m_score = 500;
    gm().GameOverChecker();
    gm().ResetGame();
    EXPECT_EQ(Static::s_userInfo().m_playCount, 1);
    EXPECT_TRUE(gm().IsEmptyBoard());
    EXPECT_EQ(gs().m_score, 0);
    EXPECT_FALSE(gs().m_isGameOver);
    EXPECT_FALSE(Static::HasMapData());
    EXPECT_TRUE(gm().m_setMaterialIndexes.empty());
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(slot(k).GetChildCount(), 1);
}

TEST_F(GameOverTest, StartGameWithASavedGameChangesNothing) {
    Deal(0, 0, 0);
    ASSERT_TRUE(Drop(0, 0, 0));
    const std::vector<int> row = BoardRow(0);
    const int score = gs().m_score;
    gm().StartGame();
    EXPECT_EQ(BoardRow(0), row);
    EXPECT_EQ(gs().m_score, score);
}

TEST_F(GameOverTest, ReviewRequestEverySecondGameOverUntilReviewed) {
    bool reviewClosed = false;
    std::function<void()> onClose;
    gs().m_onReviewPopup = [&](std::function<void()> cb) {
        onClose = std::move(cb);
        return true;
    };
    gs().ShowGameOver();  // first: counter 0 -> 1, game-over popup
    EXPECT_TRUE(gs().m_popupGameOver->activeSelf());
    EXPECT_FALSE(gs().m_popupReview->activeSelf());
    gs().m_popupGameOver->SetActive(false);

    gs().ShowGameOver();  // second: counter back to 0, review first
    EXPECT_EQ(Prefs::GetInt(StoredKeys::PlayCount, -1), 0);
    EXPECT_TRUE(gs().m_popupReview->activeSelf());
    EXPECT_FALSE(gs().m_popupGameOver->activeSelf());
    ASSERT_TRUE(onClose);
    onClose();
    reviewClosed = true;
    EXPECT_TRUE(gs().m_popupGameOver->activeSelf());

    Prefs::SetInt(StoredKeys::IsReivew, 1);  // went to the review page
    gs().m_popupReview->SetActive(false);
    for (int i = 0; i < 3; ++i)
        gs().ShowGameOver();
    EXPECT_FALSE(gs().m_popupReview->activeSelf());
    EXPECT_EQ(Prefs::GetInt(StoredKeys::PlayCount, -1), 0) << "untouched once reviewed";
    EXPECT_TRUE(reviewClosed);
}

// A review container without a review popup: the game-over popup follows at once, and the
// stored counter is written to disk first, as on every path that goes on.
TEST_F(GameOverTest, AReviewContainerWithoutItsPopupStillSavesAndOpensTheGameOver) {
    gs().m_onReviewPopup = [](std::function<void()>) { return false; };
    gs().ShowGameOver();
    gs().m_popupGameOver->SetActive(false);
    gs().ShowGameOver();  // the review's turn
    EXPECT_TRUE(gs().m_popupGameOver->activeSelf());
    ASSERT_TRUE(Prefs::WaitForCommits());
    PrefsStore onDisk(m_dir.path() / "prefs.sqlite");
    EXPECT_EQ(onDisk.GetInt(StoredKeys::PlayCount, -1), 0);
}

}  // namespace
}  // namespace lb::test
