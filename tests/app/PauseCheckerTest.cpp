// The focus watcher: an interstitial after 10 seconds away, none after 9 or after an ad.

#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "engine/core/GameObject.h"
#include "game/app/PauseChecker.h"
#include "game/data/GameData.h"

namespace lb {
namespace {

// Replaces the checker's hooks with the fields below, so a test sets the time and the ad flag
// itself and no real ad is requested. The checker reads and writes the same adShowing field, which
// lets a test see it cleared.
class FocusWatcher : public test::AppTest {
protected:
    FocusWatcher() {
        checker = GameObject::Create("PauseChecker")->AddComponent<PauseChecker>();
        checker->hooks.isAdShowing = [this] { return adShowing; };
        checker->hooks.setAdShowing = [this](bool on) { adShowing = on; };
        checker->hooks.nowTime = [this] { return now; };
        checker->hooks.showLightInterstitial = [this] { ++requests; };
    }
    // The clock moves only between the two focus events: with now at 1000, Away(10) leaves at 1000
    // and returns at 1010.
    void Away(int64_t seconds) {
        m_engine->SendFocus(false);
        now += seconds;
        m_engine->SendFocus(true);
    }

    PauseChecker* checker = nullptr;
    bool adShowing = false;
    int64_t now = 1000;
    int requests = 0;
};

// Only requests is reset between cases, while now runs on from 1000 to 1009, 1019 and 1079, so
// each absence must be measured from its own loss of focus. Exactly 10 seconds already counts.
TEST_F(FocusWatcher, RequestsALightInterstitialFromTenSecondsAway) {
    struct Case {
        int64_t away;
        int requests;
    };
    for (const Case& c : {Case{9, 0}, Case{10, 1}, Case{60, 1}}) {
        requests = 0;
        Away(c.away);
        EXPECT_EQ(requests, c.requests) << c.away << " s away";
    }
}

// Thirty seconds would be long enough for a request, so the ad flag alone holds it back.
TEST_F(FocusWatcher, ReturningFromAnInterstitialShowsNothingAndClearsTheFlag) {
    m_engine->SendFocus(false);
    EXPECT_EQ(checker->m_pauseTime, 1000);
    adShowing = true;  // an interstitial opened while away
    now += 30;
    m_engine->SendFocus(true);
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(adShowing);
}

// The flag is off again by the return at 1030, so only the recorded 0 can prevent a request. It
// must mean that nothing was measured, not an absence of 1030 seconds.
TEST_F(FocusWatcher, LosingFocusDuringAnInterstitialRecordsZero) {
    adShowing = true;
    m_engine->SendFocus(false);
    EXPECT_EQ(checker->m_pauseTime, 0);
    adShowing = false;
    now += 30;
    m_engine->SendFocus(true);
    EXPECT_EQ(requests, 0);
}

// Restores the default hooks and replaces only the request, so time and the ad flag take their
// real route. The waits lie half a second either side of the limit.
TEST_F(FocusWatcher, MeasuresTheSteppedWallClockThroughTheGameClock) {
    checker->hooks = DefaultFocusHooks();
    int shown = 0;
    checker->hooks.showLightInterstitial = [&] { ++shown; };
    m_engine->SendFocus(false);
    m_engine->StepSeconds(9.5f);
    m_engine->SendFocus(true);
    EXPECT_EQ(shown, 0);
    m_engine->SendFocus(false);
    m_engine->StepSeconds(10.5f);
    m_engine->SendFocus(true);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(GameData::Instance()->protectedFocusAds);
}

}  // namespace
}  // namespace lb
