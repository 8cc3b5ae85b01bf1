// GiftTimer over hand-built places: the countdown text, the switch to the gift buttons, the
// claim's stored time, the single instance and the gift buttons' wiring; RewardItem's sounds.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/gift/GiftTimer.h"
#include "game/app/gift/RewardItem.h"
#include "game/data/Static.h"
#include "game/data/StoredKeys.h"
#include "game/data/UserInfo.h"

namespace lb {
namespace {

class GiftTimerTest : public test::AppTest {
protected:
    /// A timer with both places, its gift buttons counting their own handlers' runs and the
    /// companions counting theirs; not yet started.
    GiftTimer* MakeTimer() {
        GameObject* root = GameObject::CreateUI("Gift");
        timer = root->AddComponent<GiftTimer>();
        for (int place = 0; place < 2; ++place) {
            Text* text = GameObject::CreateUI("Timer", root->transform())->AddComponent<Text>();
            GameObject* holder = GameObject::CreateUI("Holder", root->transform());
            auto* gift = GameObject::CreateUI("Gift", holder->transform())->AddComponent<Button>();
            auto* companion =
                GameObject::CreateUI("Companion", root->transform())->AddComponent<Button>();
            gift->onClick.AddListener([this] { ++giftOwn; });
            companion->onClick.AddListener([this, place] { ++companionRuns[place]; });
            (place ? timer->m_timerText2 : timer->m_timerText) = text;
            (place ? timer->m_parentBtnGift2 : timer->m_parentBtnGift) = holder;
            (place ? timer->m_btnGift2 : timer->m_btnGift) = gift;
            (place ? timer->m_btnTarnwell2 : timer->m_btnTarnwell) = companion;
        }
        return timer;
    }
    int64_t Now() const { return Static::NowTime(); }
    int& Due() { return Static::s_userInfo().m_dailyCoinTime; }
    bool ButtonsShown() const {
        return timer->m_parentBtnGift->activeSelf() && timer->m_parentBtnGift2->activeSelf();
    }
    bool TextsShown() const {
        return timer->m_timerText->gameObject()->activeSelf() &&
               timer->m_timerText2->gameObject()->activeSelf();
    }

    GiftTimer* timer = nullptr;
    int giftOwn = 0;
    int companionRuns[2] = {0, 0};
};

TEST_F(GiftTimerTest, CountdownShowsHoursMinutesAndSmallerSeconds) {
    struct Case {
        int64_t remaining;
        const char* text;
    };
    for (const Case& c :
         {Case{3723, "1:02.<size=18>03</size>"}, Case{59, "0:00.<size=18>59</size>"},
          Case{86400, "24:00.<size=18>00</size>"}, Case{360061, "100:01.<size=18>01</size>"}})
        EXPECT_EQ(c.text, GiftTimer::CountdownText(c.remaining)) << c.remaining;
}

TEST_F(GiftTimerTest, ANewRecordShowsTheGiftButtonsAtOnce) {
    ASSERT_EQ(0, Due());
    MakeTimer();
    m_engine->StepFrames(1);
    EXPECT_TRUE(timer->m_isAvailable);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_FALSE(TextsShown());
}

TEST_F(GiftTimerTest, CountsDownThenShowsTheButtonsWithinASecondOfTheStoredTime) {
    Due() = int(Now() + 3723);
    MakeTimer();
    m_engine->StepFrames(1);
    EXPECT_FALSE(timer->m_isAvailable);
    EXPECT_FALSE(ButtonsShown());
    EXPECT_TRUE(TextsShown());
    EXPECT_EQ("1:02.<size=18>03</size>", timer->m_timerText->text());
    EXPECT_EQ("1:02.<size=18>03</size>", timer->m_timerText2->text());

    Due() = int(Now() + 3);
    m_engine->StepSeconds(1.05f);
    EXPECT_EQ("0:00.<size=18>02</size>", timer->m_timerText->text());
    m_engine->StepSeconds(2.0f);
    EXPECT_TRUE(timer->m_isAvailable);  // the stored time was reached within the last second
    EXPECT_TRUE(ButtonsShown());
    EXPECT_FALSE(TextsShown());
    // Once available, a clock set back does not hide the buttons again.
    Due() = int(Now() + 100);
    m_engine->StepSeconds(2.0f);
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(GiftTimerTest, AClockSetBackNeverMakesTheWaitLongerThanOnePeriod) {
    // Claimed, then the device's clock went back three days: the stored time is four days on.
    Due() = int(Now() + 4 * 86400);
    MakeTimer();
    m_engine->StepFrames(1);
    EXPECT_EQ(Now() + 86400, Due());
    EXPECT_EQ("24:00.<size=18>00</size>", timer->m_timerText->text());
    EXPECT_EQ(0u, m_engine->prefs().pendingCount());  // the corrected time is saved
    // Within the period (and its rounding slack) the stored time stays as it is.
    const int slack = int(Now() + 86400 + 16);
    Due() = slack;
    m_engine->StepSeconds(1.05f);
    EXPECT_EQ(slack, Due());
    // A clock set back while the countdown runs is caught by the next check.
    Due() = int(Now() + 10 * 86400);
    m_engine->StepSeconds(1.05f);
    EXPECT_LE(Due() - Now(), 86400);
    EXPECT_FALSE(timer->m_isAvailable);
}

TEST_F(GiftTimerTest, ResetStoresADayAheadInSinglePrecisionAndSaves) {
    MakeTimer();
    m_engine->StepFrames(1);
    const int64_t now = Now();
    ASSERT_GE(now, int64_t(1) << 28);  // the 2023 to 2032 band the rounding applies to
    timer->Reset();
    EXPECT_EQ(0, Due() % 32);
    EXPECT_LE(std::abs(Due() - (now + 86400)), 16);
    EXPECT_EQ(0u, m_engine->prefs().pendingCount());
    EXPECT_FALSE(Prefs::GetString(StoredKeys::UserData, "").empty());
    EXPECT_FALSE(timer->m_isAvailable);
    EXPECT_FALSE(ButtonsShown());
    const std::string& text = timer->m_timerText->text();
    EXPECT_TRUE(text.starts_with("24:00.") || text.starts_with("23:59.")) << text;
}

TEST_F(GiftTimerTest, AGiftButtonRunsItsCompanionsHandlersAndNothingElse) {
    MakeTimer();
    m_engine->StepFrames(1);
    timer->m_btnGift->Press();
    EXPECT_EQ(0, giftOwn);
    EXPECT_EQ(1, companionRuns[0]);
    EXPECT_EQ(0, companionRuns[1]);
    timer->m_btnGift2->Press();
    EXPECT_EQ(1, companionRuns[1]);
    // A second set-up (the claim's) still leaves one action on each button.
    timer->Reset();
    timer->m_btnGift->onClick.Invoke();  // hidden now: its handlers run only when invoked
    EXPECT_EQ(2, companionRuns[0]);
    EXPECT_EQ(0, giftOwn);
    EXPECT_EQ(1, timer->m_btnGift->onClick.listenerCount());
}

TEST_F(GiftTimerTest, ASecondTimerDestroysItsObjectAndMissingFieldsAreSkipped) {
    GiftTimer* first = GameObject::Create("First")->AddComponent<GiftTimer>();
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<GiftTimer>();
    m_engine->StepSeconds(1.5f);  // a timer without any place runs its checks quietly
    EXPECT_EQ(first, GiftTimer::Instance());
    EXPECT_EQ(nullptr, GameObject::Find("Second"));
    first->OnShowPopupGift();
    first->Reset();
}

TEST_F(GiftTimerTest, RewardSoundsPlayAtFourTenthsEvenWithEffectsOff) {
    Resources::Register<AudioClip>("Sound/coin", [] { return Clip("coin", 1); });
    Prefs::SetInt(StoredKeys::IsFxOn, 0);
    GameObject* go = GameObject::Create("Reward");
    auto* item = go->AddComponent<RewardItem>();
    auto* source = go->AddComponent<AudioSource>();
    item->PlaySound("coin");  // no player yet: silent
    item->m_audioSource = source;
    item->PlaySound("coin");
    ASSERT_NE(nullptr, source->clip());
    EXPECT_EQ("coin", source->clip()->name());
    EXPECT_FLOAT_EQ(0.4f, source->volume());
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    // The one-second clip, started half a second late, still plays at 1.2 s and ends by 1.6 s.
    item->PlayDelaySound("coin", 0.5f);
    m_engine->StepSeconds(1.2f);
    EXPECT_TRUE(source->isPlaying());
    m_engine->StepSeconds(0.4f);
    EXPECT_FALSE(source->isPlaying());
    item->PlaySound("nothing-here");
    EXPECT_EQ(nullptr, source->clip());
}

}  // namespace
}  // namespace lb
