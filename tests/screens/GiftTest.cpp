// The gift in the game scene: due for a new player on the title and in the pause panel, its
// popup, the claimed hint, and the countdown that follows, also after a restart.
#include <gtest/gtest.h>

#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/app/gift/GiftTimer.h"
#include "game/app/gift/PopupGift.h"
#include "game/board/Hint.h"
#include "game/data/Static.h"
#include "screens/ScreensFixture.h"

namespace lb::test {
namespace {

class GiftTest : public ScreensTest {
protected:
    GiftTimer& timer() { return *GiftTimer::Instance(); }
    GameObject* popupGift() { return timer().m_popupGift.get(); }
};

TEST_F(GiftTest, ANewPlayerClaimsOneHintAndTheCountdownStarts) {
    ASSERT_NE(nullptr, GiftTimer::Instance());
    ASSERT_NE(nullptr, FindButton("ButtonGift"));
    EXPECT_FALSE(timer().m_timerText->gameObject()->activeInHierarchy());
    const int hints = Hint::Instance()->GetHintCount();

    Click("ButtonGift");
    Frames(1);
    ASSERT_TRUE(IsOpen(Ref<GameObject>(popupGift())));
    ASSERT_NE(nullptr, PopupIn<PopupGift>(Ref<GameObject>(popupGift())));
    Button* claim = FindButton("ButtonClaim");
    ASSERT_NE(nullptr, claim);
    claim->onClick.Invoke();
    claim->onClick.Invoke();  // a second run before the popup is gone gives nothing more
    Frames(1);
    EXPECT_EQ(hints + 1, Hint::Instance()->GetHintCount());
    EXPECT_EQ(0u, m_engine->prefs().pendingCount());
    EXPECT_FALSE(IsOpen(Ref<GameObject>(popupGift())));
    EXPECT_EQ(nullptr, FindButton("ButtonGift"));
    ASSERT_TRUE(timer().m_timerText->gameObject()->activeInHierarchy());
    EXPECT_TRUE(timer().m_timerText->text().starts_with("2")) << timer().m_timerText->text();

    // The second place, on the pause panel, counts down too.
    StartFromTitle();
    Click("ButtonGotIt");
    Click(screens::kPauseButton);
    Seconds(0.6f);
    EXPECT_TRUE(timer().m_timerText2->gameObject()->activeInHierarchy());
    EXPECT_EQ(nullptr, FindButton("ButtonGift2"));

    // The next start reads the stored time from the player record.
    Launch("en", "US", [] { Static::LoadUserData(); });
    EXPECT_EQ(nullptr, FindButton("ButtonGift"));
    EXPECT_TRUE(timer().m_timerText->gameObject()->activeInHierarchy());
}

TEST_F(GiftTest, ThePausePanelOffersTheGiftWhileItIsDue) {
    StartFromTitle();
    Click("ButtonGotIt");
    Click(screens::kPauseButton);
    Seconds(0.6f);
    Click("ButtonGift2");
    Frames(1);
    EXPECT_TRUE(IsOpen(Ref<GameObject>(popupGift())));
}

}  // namespace
}  // namespace lb::test
