// The game popups: digit scores and the new-record path of the game-over popup, replay with and
// without its closing clip, the review request before the game-over popup, the stored review
// id, and the banner popup's links.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/app/popups/PopupGameOver.h"
#include "game/app/popups/PopupReview.h"
#include "game/app/popups/PopupTarnwell.h"
#include "game/data/Static.h"
#include "game/data/StoredKeys.h"
#include "game/services/config/ConfigManager.h"
#include "game/services/config/Define.h"
#include "screens/ScreensFixture.h"

namespace lb::test {
namespace {

// Drives the popups of the running game scene and checks what they leave behind in stored
// preferences, the player record, logged events, opened links and the state of their objects. The
// constructor stores the current review id, which keeps the review request away, so tests that
// want it delete the key or raise the configured id. GameOverWith sets the score and the flag by
// hand and opens the ending, so no board has to be played out. GameOver then fetches the popup,
// and this has to be repeated after each opening, because a reopened popup is a new object.
class GamePopupsTest : public ScreensTest {
protected:
    /// No review request unless a test asks for one.
    GamePopupsTest() {
        Prefs::SetInt(StoredKeys::IsReivew, ConfigManager::Instance()->REVIEW_POPUP_ID);
    }
    /// Ends the running game with `score` through the game-over step.
    void GameOverWith(int score) {
        gs().m_score = score;
        gs().m_isGameOver = true;
        gs().ShowGameOver();
        Frames(1);
    }
    // The pointer belongs to the present opening only; tests check it for null before use.
    PopupGameOver* GameOver() { return PopupIn<PopupGameOver>(gs().m_popupGameOver); }
    static std::vector<SpriteRef> RowSprites(Transform* row) {
        std::vector<SpriteRef> out;
        // Child order is the digit order, and each child must carry an Image, since its sprite is
        // read directly.
        for (int i = 0; i < row->childCount(); ++i)
            out.push_back(row->GetChild(i)->gameObject()->GetComponent<Image>()->sprite());
        return out;
    }
};

TEST_F(GamePopupsTest, ScoresAppearAsDigitPicturesInOrderAndFreshAtEachOpening) {
    StartFromTitle();
    // The player record's 5000 differs from the scene's 7 on purpose: the best row must show the
    // scene's value.
    Static::s_userInfo().m_bestScore = 5000;
    gs().m_bestScore = 7;
    gs().m_isBestScore = false;
    GameOverWith(1234);
    PopupGameOver* popup = GameOver();
    ASSERT_NE(popup, nullptr);
    const auto& s = popup->m_spriteNums;
    // A picture's index is its digit, so 1234 gives indices 1, 2, 3, 4. The best row draws from
    // its own picture set.
    EXPECT_EQ((std::vector<SpriteRef>{s[1], s[2], s[3], s[4]}),
              RowSprites(popup->m_parentNum.get()));
    EXPECT_EQ((std::vector<SpriteRef>{popup->m_bestSpriteNums[7]}),
              RowSprites(popup->m_bestParentNum.get()));
    EXPECT_FALSE(popup->m_newBest->activeSelf());
    EXPECT_FALSE(popup->m_newRecordPopup->activeSelf());

    // Reopened with a score of 0: a new popup with an empty score row.
    gs().m_popupGameOver->SetActive(false);
    Frames(1);
    GameOverWith(0);
    popup = GameOver();
    ASSERT_NE(popup, nullptr);
    // Zero produces no digit at all, not a single 0 picture. The best row still holds one child
    // for 7; a second would mean digits had piled up across openings.
    EXPECT_EQ(0, popup->m_parentNum->childCount());
    EXPECT_EQ(1, popup->m_bestParentNum->childCount());
}

TEST_F(GamePopupsTest, ANewBestScoreIsCelebratedAndCounted) {
    StartFromTitle();
    // Taken beforehand so that the check is for one more record, whatever the count was.
    const int records = Static::s_userInfo().m_newRecordCount;
    // Score and best are equal, so the flag alone marks the record. 480 has three digits, hence
    // three children in both best rows.
    gs().m_bestScore = 480;
    gs().m_isBestScore = true;
    GameOverWith(480);
    PopupGameOver* popup = GameOver();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_newBest->activeSelf());
    EXPECT_TRUE(popup->m_newRecordPopup->activeSelf());
    EXPECT_EQ(3, popup->m_bestParentNum->childCount());
    EXPECT_EQ(3, popup->m_bestParentNum2->childCount()) << "the celebration's own row";
    EXPECT_EQ(records + 1, Static::s_userInfo().m_newRecordCount);
    ASSERT_FALSE(popup->m_torchs.empty());
    EXPECT_FALSE(popup->m_torchs[0]->activeSelf()) << "hidden while the celebration plays";
    Seconds(2.4f);
    EXPECT_TRUE(popup->m_torchs[0]->activeSelf());
}

TEST_F(GamePopupsTest, ContinueIsOfferedOncePerGame) {
    StartFromTitle();
    GameOverWith(300);
    Click("ButtonContinue");
    EXPECT_FALSE(gs().m_isGameOver);
    EXPECT_FALSE(IsOpen(gs().m_popupGameOver));
    Seconds(1);
    GameOverWith(300);
    ASSERT_NE(GameOver(), nullptr);
    EXPECT_EQ(FindButton("ButtonContinue"), nullptr) << "the second game over of a game is final";
    ASSERT_NE(FindButton("ButtonReplay"), nullptr);
    {  // PLAY AGAIN and the icon row close up on the room continue leaves: no empty band
        const RectTransform* replay = FindButton("ButtonReplay")->rectTransform();
        const RectTransform* share = FindButton("ButtonShare")->rectTransform();
        // Bottom edge of the upper button minus top edge of the lower one, each its centre plus or
        // minus half its height. With replay at 0 and 100 high, and share at -130 and 80 high,
        // this is -50 - (-90) = 40, within the limits.
        const float gap = (replay->anchoredPosition().y - replay->sizeDelta().y / 2) -
                          (share->anchoredPosition().y + share->sizeDelta().y / 2);
        EXPECT_GT(gap, 20.0f);
        EXPECT_LT(gap, 60.0f);
    }
    Click("ButtonReplay");
    Seconds(1);
    GameOverWith(300);
    EXPECT_NE(FindButton("ButtonContinue"), nullptr) << "a new game may continue again";
}

TEST_F(GamePopupsTest, ReplayResetsTheGameAtOnceWithOrWithoutAClosingClip) {
    StartFromTitle();
    for (const std::string clip : {"", "PopupClose"}) {
        SCOPED_TRACE("clip \"" + clip + "\"");
        GameOverWith(250);
        PopupGameOver* popup = GameOver();
        ASSERT_NE(popup, nullptr);
        // Called directly so that the test chooses the clip; the score and flag must be reset
        // before any frame runs.
        popup->OnClose(clip);
        EXPECT_EQ(0, gs().m_score);
        EXPECT_FALSE(gs().m_isGameOver);
        // With no clip the popup is gone at once; with a named clip it is still open here and
        // closes within the next 0.3 s.
        EXPECT_EQ(clip.empty() ? 0 : 1, IsOpen(gs().m_popupGameOver) ? 1 : 0);
        Seconds(0.3f);
        EXPECT_FALSE(IsOpen(gs().m_popupGameOver));
    }
    EXPECT_EQ(2, Count("GameOver/Replay/"));
}

TEST_F(GamePopupsTest, TheReviewRequestIsFollowedByTheGameOverPopupEitherWay) {
    StartFromTitle();
    for (const char* answer : {"ButtonLater", "ButtonRate"}) {
        SCOPED_TRACE(answer);
        // The id stored by the constructor would suppress the request, so both conditions are set
        // up again for each answer.
        Prefs::DeleteKey(StoredKeys::IsReivew);
        Prefs::SetInt(StoredKeys::PlayCount, 5);  // a request is due
        m_urls->clear();
        GameOverWith(90);
        ASSERT_TRUE(IsOpen(gs().m_popupReview));
        EXPECT_FALSE(IsOpen(gs().m_popupGameOver));
        Click(answer);
        Frames(1);
        EXPECT_FALSE(IsOpen(gs().m_popupReview));
        ASSERT_TRUE(IsOpen(gs().m_popupGameOver));
        EXPECT_EQ(1, GameOver()->m_parentNum->childCount() > 0 ? 1 : 0);
        const bool rated = std::string(answer) == "ButtonRate";
        // Only the rating answer stores the id. After "later" the key stays absent and the default
        // 0 is read.
        EXPECT_EQ(rated ? ConfigManager::Instance()->REVIEW_POPUP_ID : 0,
                  Prefs::GetInt(StoredKeys::IsReivew, 0));
        EXPECT_EQ(
            rated ? std::vector<std::string>{Define::Get().ReviewUrl} : std::vector<std::string>{},
            *m_urls);
        gs().m_popupGameOver->SetActive(false);
    }
}

TEST_F(GamePopupsTest, TheStoredReviewIdStopsFurtherRequests) {
    Prefs::DeleteKey(StoredKeys::IsReivew);
    StartFromTitle();
    GameOverWith(10);
    // Going to the review from the game-over popup stores the id just as the rating answer does.
    GameOver()->GoReview();
    const int id = ConfigManager::Instance()->REVIEW_POPUP_ID;
    EXPECT_EQ(id, Prefs::GetInt(StoredKeys::IsReivew, 0));
    gs().m_popupGameOver->SetActive(false);
    // Several endings are tried because a request is not due at each one: the first ending above
    // had no stored id and still went straight to the game-over popup.
    for (int i = 0; i < 4; ++i) {
        GameOverWith(10);
        EXPECT_FALSE(IsOpen(gs().m_popupReview)) << "game over " << i;
        EXPECT_TRUE(IsOpen(gs().m_popupGameOver));
        gs().m_popupGameOver->SetActive(false);
    }
    // A new campaign asks again.
    ConfigManager::Instance()->REVIEW_POPUP_ID = id + 1;
    bool asked = false;
    // Stops at the first request, since which of the four endings brings it is not fixed.
    for (int i = 0; i < 4 && !asked; ++i) {
        GameOverWith(10);
        asked = IsOpen(gs().m_popupReview);
        gs().m_popupReview->SetActive(false);
        gs().m_popupGameOver->SetActive(false);
    }
    EXPECT_TRUE(asked);
}

TEST_F(GamePopupsTest, ABannerOpensItsLinkOrTheMoreGamesPage) {
    Click("ButtonMoreGames");
    Frames(2);
    Ref<GameObject> container(GameObject::Find("PopupTarnwell"));
    auto* popup = PopupIn<PopupTarnwell>(container);
    ASSERT_NE(popup, nullptr);
    Click("Banner1");
    ASSERT_EQ(1u, m_urls->size());
    // The number in the button's name is the index into the link list, so Banner1 uses the second
    // link.
    EXPECT_EQ(main().m_bannerUrlAND[1], m_urls->back());
    EXPECT_EQ(1, Count("TaernwellGame/Click/" + main().m_bannerUrlAND[1]));

    // A banner past the end of the link list opens the maker's page.
    main().m_bannerUrlAND.resize(1);
    // Only index 0 is left, which puts Banner2 at index 2 out of range.
    Click("Banner2");
    ASSERT_EQ(2u, m_urls->size());
    EXPECT_EQ(Define::Get().MOREGAME_URL, m_urls->back());

    // A picture that is not one of the banners opens nothing.
    Image* other = GameObject::CreateUI("Other", popup->transform())->AddComponent<Image>();
    // This new sprite matches no banner picture, so not even the fallback page may open and the
    // count stays at 2.
    other->SetSprite(std::make_shared<Sprite>());
    popup->OpenUrl(other);
    EXPECT_EQ(2u, m_urls->size());
}

}  // namespace
}  // namespace lb::test
