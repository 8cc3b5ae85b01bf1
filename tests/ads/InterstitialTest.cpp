// The advertising controller's interstitials: start-up, loads by placement, the hand-off of a
// closed interstitial from the SDK's thread to the frame loop, failures and the events sent.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ads/AdsFixture.h"
#include "engine/log/Log.h"

namespace lb::test {
namespace {

// The start-up order matters here: key and consent reach the SDK before it is initialised, and no
// unit is loaded until it reports that it has started.
TEST_F(AdsTest, StartUpGivesKeyAndConsentAndLoadsBothUnitsOnceTheSdkHasStarted) {
    StartAds();
    // The journal's first take keeps all kinds of call, which is why the key and consent lines are
    // visible here and not in later takes.
    EXPECT_EQ(j->TakeCalls(), (std::vector<std::string>{"key " + Define::Get().ApplovinSdkKey,
                                                        "consent", "initialize"}));
    m_engine->StepFrames(1);
    EXPECT_TRUE(m_engine->log().Contains("Advertising ID : "));
    MediationStarted();
    // The first load (placement None) fetches both units.
    EXPECT_EQ(j->TakeCalls(), (std::vector<std::string>{"load " + Light(), "load " + Video()}));
}

TEST_F(AdsTest, AClosedInterstitialReachesTheCallbackOnTheMainThreadWithinAPollAndAFrame) {
    AdsManager& ads = StartAds();
    MediationStarted();
    Ready(Light());
    // Throws away the start-up calls and loads, so the next take holds only what the show causes.
    j->TakeCalls();
    // Atomic because the callback would run on the SDK's thread if the hand-off were broken, and
    // the test has to count that case too.
    std::atomic<int> calls{0};
    bool result = false;
    std::thread::id caller;
    ads.ShowInterstitialAds(AdsManager::Placement::Light, [&](bool shown) {
        ++calls;
        result = shown;
        caller = std::this_thread::get_id();
    });
    // Checked without stepping a frame: a ready unit is shown inside the request itself.
    EXPECT_EQ(j->TakeCalls(), std::vector<std::string>{"show " + Light()});
    EXPECT_TRUE(ads.isFullscreenAdsShowing);
    EXPECT_TRUE(Protected());
    EXPECT_EQ(j->TakeEvents(),
              std::vector<std::string>{"attribution af_ad_view af_adrev_ad_type=Interstitial"});

    // The SDK closes it on a thread of its own.
    std::thread sdkThread([this] { m_sdk->ads().events().interstitialHidden.Emit(Light()); });
    // Joining first means the notification has been handled completely, so the checks below see
    // its immediate effects and nothing is still running.
    sdkThread.join();
    // The flag drops on the SDK's thread at once, while the callback waits for the frame loop.
    EXPECT_FALSE(ads.isFullscreenAdsShowing);
    EXPECT_EQ(0, calls) << "never called from the SDK's thread";
    int frames = 0;
    // The limit of 60 frames keeps a lost callback from hanging the test.
    while (calls == 0 && frames < 60) {
        m_engine->StepFrames(1);
        ++frames;
    }
    // At 60 frames a second 0.1 s is 6 frames, and one more for delivery makes 7.
    EXPECT_LE(frames, 7) << "0.1 s of polling and one frame, at 60 frames a second";
    EXPECT_EQ(1, calls);
    EXPECT_TRUE(result);
    EXPECT_EQ(std::this_thread::get_id(), caller);
    EXPECT_FALSE(Protected());
    // Only the light unit is loaded again.
    EXPECT_EQ(j->TakeCalls(), std::vector<std::string>{"load " + Light()});
    m_engine->StepSeconds(0.5f);
    EXPECT_EQ(1, calls) << "delivered once";
}

TEST_F(AdsTest, AVideoClosingResetsTheRequestCountAndReloadsOnlyTheVideoUnit) {
    AdsManager& ads = StartAds();
    MediationStarted();
    // A request that finds nothing ready still counts, so both counters stand at 1 here and at 2
    // after the next one.
    ads.ShowInterstitialAds(AdsManager::Placement::Video, nullptr);  // not ready
    EXPECT_EQ(1, ads.requestCount);
    Ready(Video());
    j->TakeCalls();
    ads.ShowInterstitialAds(AdsManager::Placement::Video, nullptr);
    EXPECT_EQ(2, ads.requestCount);
    EXPECT_EQ(2, ads.totalRequestCount);
    // Even when emitted on the main thread, the closing is handled by the poll, so the 0.2 s step
    // has to come before the checks.
    m_sdk->ads().events().interstitialHidden.Emit(Video());
    m_engine->StepSeconds(0.2f);
    // Closing a video clears only the running count; the total keeps its 2.
    EXPECT_EQ(0, ads.requestCount);
    EXPECT_EQ(2, ads.totalRequestCount);
    EXPECT_EQ(j->TakeCalls(), (std::vector<std::string>{"show " + Video(), "load " + Video()}));
}

TEST_F(AdsTest, RequestsWhileOneIsOnScreenAreDroppedAndNotReadyAnswersFalseAtOnce) {
    AdsManager& ads = StartAds();
    MediationStarted();
    Ready(Light());
    int first = 0, second = 0;
    ads.ShowInterstitialAds(AdsManager::Placement::Light, [&](bool) { ++first; });
    // Removes the first request's "show" line, so an empty take afterwards proves that the second
    // request sent nothing.
    j->TakeCalls();
    ads.ShowInterstitialAds(AdsManager::Placement::Video, [&](bool) { ++second; });
    EXPECT_TRUE(j->TakeCalls().empty()) << "dropped before reaching the SDK";
    EXPECT_EQ(0, ads.totalRequestCount) << "a dropped video request is not counted";
    // The dropped request must not change the placement, because that still describes the
    // interstitial on screen.
    EXPECT_EQ(AdsManager::Placement::Light, ads.placement);
    m_sdk->ads().events().interstitialHidden.Emit(Light());
    m_engine->StepSeconds(0.3f);
    EXPECT_EQ(1, first);
    EXPECT_EQ(0, second) << "a dropped request's callback never runs";

    // None has no unit: false at once, and both units are loaded.
    j->TakeCalls();
    std::vector<bool> answers;
    ads.ShowInterstitialAds(AdsManager::Placement::None, [&](bool ok) { answers.push_back(ok); });
    // Checked with no frame in between, so the answer came before ShowInterstitialAds returned.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(j->TakeCalls(), (std::vector<std::string>{"load " + Light(), "load " + Video()}));
    EXPECT_TRUE(m_engine->log().Contains("coShowInterstitialAds :: IsInterstitialReady == false"));
    // The earlier closing cleared this flag, so it was this request that set it, even though
    // nothing was shown.
    EXPECT_TRUE(Protected()) << "set by every request";
}

TEST_F(AdsTest, AFailedLoadIsRetriedEveryThreeSeconds) {
    AdsManager& ads = StartAds();
    MediationStarted();
    // Makes Video the current placement, so that a retry is expected to load that unit alone; with
    // placement None both units are loaded.
    ads.ShowInterstitialAds(AdsManager::Placement::Video, nullptr);
    j->TakeCalls();
    // The second round shows that a retry that fails is itself retried.
    for (int round = 0; round < 2; ++round) {
        m_sdk->ads().events().interstitialLoadFailed.Emit(Video(), 204);
        // 2.9 s falls just short of the 3 s wait and 2.9 + 0.2 = 3.1 s just past it, which pins
        // the delay from both sides.
        m_engine->StepSeconds(2.9f);
        EXPECT_TRUE(j->TakeCalls().empty());
        m_engine->StepSeconds(0.2f);
        EXPECT_EQ(j->TakeCalls(), std::vector<std::string>{"load " + Video()}) << round;
    }
    EXPECT_TRUE(m_engine->log().Contains("OnInterstitialLoadFailedEvent 204"))
        << m_engine->log().Entries().size();
}

TEST_F(AdsTest, ADisplayFailureReturnsToIdleWithoutACallbackAndKeepsTheFocusFlag) {
    AdsManager& ads = StartAds();
    MediationStarted();
    Ready(Light());
    int calls = 0;
    ads.ShowInterstitialAds(AdsManager::Placement::Light, [&](bool) { ++calls; });
    j->TakeCalls();
    m_sdk->ads().events().interstitialDisplayFailed.Emit(Light(), -1);
    // Longer than the 0.1 s poll, so a callback wrongly queued would have run by now. It is also
    // well under 3 s, so the reload seen below did not wait for the retry delay.
    m_engine->StepSeconds(0.3f);
    EXPECT_FALSE(ads.isFullscreenAdsShowing);
    EXPECT_EQ(0, calls);
    EXPECT_TRUE(Protected());
    EXPECT_EQ(j->TakeCalls(), std::vector<std::string>{"load " + Light()});
    EXPECT_TRUE(m_engine->log().Contains("OnInterstitialAdFailedToDisplayEvent"));
}

TEST_F(AdsTest, ClicksAndPaidImpressionsAreReported) {
    StartAds();
    // Start-up may have sent events of its own; dropping them lets the whole list be compared.
    j->TakeEvents();
    AdMediationEvents& ev = m_sdk->ads().events();
    // Emitted from another thread, as an SDK may do. The join and the frame after it let events
    // handed to the main thread arrive before the list is read.
    std::thread sdkThread([&] {
        ev.interstitialClicked.Emit(Light());
        ev.bannerClicked.Emit(BannerUnit());
        ev.revenuePaid.Emit(AdRevenueInfo{"House", Light(), "INTER", 0.25});
    });
    sdkThread.join();
    m_engine->StepFrames(1);
    EXPECT_EQ(j->TakeEvents(),
              (std::vector<std::string>{
                  "attribution af_ad_click af_adrev_ad_type=Interstitial",
                  "attribution af_ad_click af_adrev_ad_type=Banner",
                  "analytics ad_impression ad_platform=" + Define::Get().AdPlatformName +
                      " ad_source=House ad_unit_name=" + Light() +
                      " ad_format=INTER value=0.250000 currency=USD"}));
}

TEST_F(AdsTest, AnInactiveControllerHearsNothingAndAgainOnceActive) {
    AdsManager& ads = StartAds();
    ads.gameObject()->SetActive(false);
    // The controller is inactive, so it misses the start notification and no load follows.
    MediationStarted();
    // Looks in the list without taking it, since other start-up calls may be there and only the
    // load must be absent.
    EXPECT_TRUE(std::find(j->calls.begin(), j->calls.end(), "load " + Light()) == j->calls.end());
    ads.gameObject()->SetActive(true);
    // Made ready by hand, because the load that normally follows the start never happened.
    Ready(Light());
    int calls = 0;
    ads.ShowInterstitialAds(AdsManager::Placement::Light, [&](bool) { ++calls; });
    m_sdk->ads().events().interstitialHidden.Emit(Light());
    m_engine->StepSeconds(0.2f);
    EXPECT_EQ(1, calls) << "the poll runs again";
}

}  // namespace
}  // namespace lb::test
