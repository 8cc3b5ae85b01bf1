// The mediation stand-in: start-up, interstitial loads and shows, banners, and notifications
// delivered on the worker thread.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "sdk/SdkFixture.h"
#include "sdk/ads/DesktopAdMediation.h"

namespace lb {
namespace {

/// Records every mediation notification as text, with the thread it came on.
struct AdJournal {
    // Guards lines and lastRevenue: notifications write them on the worker thread while the test
    // reads on its own.
    std::mutex mutex;
    std::vector<std::string> lines;
    test::ThreadNote thread;
    // Holds the listeners in place. Clearing it unsubscribes them all, which some tests do early.
    std::vector<Subscription> subs;
    AdRevenueInfo lastRevenue;

    // Runs on whichever thread emits, so the thread is noted here, inside the call, and not where
    // the journal is read.
    void Add(std::string line) {
        thread.Note();
        std::lock_guard l(mutex);
        lines.push_back(std::move(line));
    }
    // Hands over the lines and leaves the list empty, so a test sees only what came since its last
    // Take and can check step by step.
    std::vector<std::string> Take() {
        std::lock_guard l(mutex);
        return std::exchange(lines, {});
    }
    // Turns each event into one line of name, ad unit and, for failures, the code. The listeners
    // capture this, so the journal must not move or die while subs holds them. No event is watched
    // for a successful interstitial load, which therefore leaves no line.
    void Watch(AdMediationEvents& e) {
        subs.push_back(e.initialized.Subscribe([this] { Add("initialized"); }));
        subs.push_back(e.interstitialLoadFailed.Subscribe([this](const std::string& u, int code) {
            Add("loadFailed " + u + " " + std::to_string(code));
        }));
        subs.push_back(
            e.interstitialDisplayFailed.Subscribe([this](const std::string& u, int code) {
                Add("displayFailed " + u + " " + std::to_string(code));
            }));
        subs.push_back(
            e.interstitialHidden.Subscribe([this](const std::string& u) { Add("hidden " + u); }));
        subs.push_back(
            e.interstitialClicked.Subscribe([this](const std::string& u) { Add("clicked " + u); }));
        subs.push_back(
            e.bannerLoaded.Subscribe([this](const std::string& u) { Add("bannerLoaded " + u); }));
        subs.push_back(e.bannerLoadFailed.Subscribe([this](const std::string& u, int code) {
            Add("bannerFailed " + u + " " + std::to_string(code));
        }));
        subs.push_back(
            e.bannerClicked.Subscribe([this](const std::string& u) { Add("bannerClicked " + u); }));
        subs.push_back(e.revenuePaid.Subscribe([this](const AdRevenueInfo& info) {
            {
                // The inner block frees the mutex before Add locks it again; std::mutex is not
                // recursive, so holding it across the call would deadlock. The info is stored
                // first, so whoever sees the revenue line finds lastRevenue already set.
                std::lock_guard l(mutex);
                lastRevenue = info;
            }
            Add("revenue " + info.adUnit + " " + info.format);
        }));
    }
};

class AdMediationTest : public test::SdkTest {
protected:
    // Subscribes before any test body runs, so even the first start-up notification is recorded.
    AdMediationTest() { journal.Watch(ads().events()); }
    // Members die in reverse order, so lastRevenue would go before subs. Clearing subs here ends
    // the listeners while everything they write to still exists.
    ~AdMediationTest() override { journal.subs.clear(); }
    DesktopAdMediation& ads() { return static_cast<DesktopAdMediation&>(m_sdk->ads()); }
    // Brings the mediation up and then drops the "initialized" line, so tests that compare the
    // whole journal start from an empty one.
    void Start() {
        ads().SetSdkKey("key");
        ads().SetHasUserConsent(true);
        ads().InitializeSdk();
        Flush();
        ASSERT_TRUE(ads().IsInitialized());
        journal.Take();
    }
    // Flush completes the load without real waiting. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void LoadReady(const std::string& unit) {
        ads().LoadInterstitial(unit);
        Flush();
        ASSERT_TRUE(ads().IsInterstitialReady(unit));
    }
    AdJournal journal;
};

TEST_F(AdMediationTest, StartsOnTheWorkerThreadAndReportsIt) {
    ads().SetSdkKey("abc");
    ads().SetHasUserConsent(true);
    ads().InitializeSdk();
    EXPECT_FALSE(ads().IsInitialized());  // not before the worker has run
    Flush();
    EXPECT_TRUE(ads().IsInitialized());
    // The whole list is compared, so a repeated or additional notification fails too.
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"initialized"});
    EXPECT_TRUE(journal.thread.offMain);
    EXPECT_EQ(ads().sdkKey(), "abc");
    EXPECT_TRUE(ads().userConsent());
}

TEST_F(AdMediationTest, FailingSdkNeverStarts) {
    // Must be set before InitializeSdk. A failed start sends none of the watched notifications;
    // callers can tell only by IsInitialized staying false.
    settings().ads.control.fail = true;
    ads().InitializeSdk();
    Flush();
    EXPECT_FALSE(ads().IsInitialized());
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(AdMediationTest, LoadFailuresCarryTheirErrorCodes) {
    // Asked for before InitializeSdk, so the load is refused with the not-initialized code, and
    // the refusal still arrives as a notification.
    ads().LoadInterstitial("early");
    Flush();
    EXPECT_EQ(journal.Take(),
              std::vector<std::string>{"loadFailed early " +
                                       std::to_string(AdMediation::kErrorNotInitialized)});
    Start();
    struct Case {
        const char* name;
        // Kept as a function so that the fault is applied inside the loop, after the reset there,
        // and not while the table is built.
        std::function<void()> arrange;
        int code;
    };
    const Case cases[] = {
        {"offline", [&] { m_engine->device().SetInternetReachable(false); },
         AdMediation::kErrorNoNetwork},
        {"nofill", [&] { settings().ads.fill = 0; }, AdMediation::kErrorNoFill},
        {"declined", [&] { settings().ads.control.decline = true; }, AdMediation::kErrorNoFill},
        {"failing", [&] { settings().ads.control.fail = true; }, AdMediation::kErrorInternal},
    };
    for (const Case& c : cases) {
        // Undoes the previous case's fault. Without it, the zero fill of "nofill" would carry over
        // to "declined", which expects the same code and would then pass for the wrong reason.
        settings() = test::FastSettings();
        m_engine->device().SetInternetReachable(true);
        c.arrange();
        ads().LoadInterstitial(c.name);
        Flush();
        EXPECT_FALSE(ads().IsInterstitialReady(c.name)) << c.name;
        EXPECT_EQ(journal.Take(), std::vector<std::string>{std::string("loadFailed ") + c.name +
                                                           " " + std::to_string(c.code)});
    }
}

TEST_F(AdMediationTest, ShownInterstitialClosesAfterTwoSecondsAndReportsHidden) {
    Start();
    LoadReady("light");
    ads().ShowInterstitial("light");
    EXPECT_FALSE(ads().IsInterstitialReady("light"));  // an ad is shown once
    InterstitialOverlay* overlay = ads().shownInterstitial();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->closeButton->activeSelf());
    // 1.9 s is just short of the two seconds and Close is refused; another 0.2 s makes 2.1 s, and
    // the button appears.
    m_engine->StepSeconds(1.9f);
    EXPECT_FALSE(overlay->Close());  // no close button yet
    m_engine->StepSeconds(0.2f);
    EXPECT_TRUE(overlay->closeButton->activeSelf());
    Flush();
    // Revenue is reported for the showing itself, before the ad is closed. Taking it here leaves
    // "hidden" alone for the next check.
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"revenue light INTER"});

    EXPECT_TRUE(overlay->Close());
    Flush();
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"hidden light"});
    EXPECT_TRUE(journal.thread.offMain);
    EXPECT_EQ(ads().shownInterstitial(), nullptr);
}

TEST_F(AdMediationTest, TappingTheAdOpensItsLinkAndReportsAClick) {
    Start();
    LoadReady("light");
    ads().ShowInterstitial("light");
    ads().shownInterstitial()->Click();
    Flush();
    // The showing also reports revenue, so the click is searched for among the lines and the list
    // is not compared whole.
    auto lines = journal.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "clicked light"), lines.end());
    ASSERT_EQ(opened().size(), 1u);
    // rfind from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(opened()[0].rfind("https://", 0), 0u);
}

TEST_F(AdMediationTest, ServesTheHouseAdsThatContentSets) {
    // Set before the load, and with a single entry, so the ad served has to be this one.
    m_sdk->houseAds().Set(
        {{"Lantern Bay", "A quiet harbour puzzle.", "Play", "https://example.com/lantern",
          Color::Hex(0x3D8BFF), nullptr, nullptr}});
    Start();
    LoadReady("light");
    ads().ShowInterstitial("light");
    // Looks through all the texts under the overlay, so the test does not depend on where the
    // title sits.
    auto texts = ads().shownInterstitial()->gameObject()->GetComponentsInChildren<Text>(true);
    bool found = false;
    for (Text* t : texts)
        found = found || t->text() == "Lantern Bay";
    EXPECT_TRUE(found);
    ads().shownInterstitial()->Click();
    EXPECT_EQ(opened(), std::vector<std::string>{"https://example.com/lantern"});
}

TEST_F(AdMediationTest, ShowingWhatIsNotReadyOrFailingReportsDisplayFailed) {
    Start();
    // This unit was never loaded, so the code is not-ready; the next part has a ready ad that
    // fails on display and gets the internal error.
    ads().ShowInterstitial("nothing");
    Flush();
    EXPECT_EQ(journal.Take(),
              std::vector<std::string>{"displayFailed nothing " +
                                       std::to_string(AdMediation::kErrorNotReady)});
    LoadReady("video");
    // Set only after LoadReady, so it is the showing that fails and not the load. The exact
    // comparison below also shows that a failed display pays no revenue.
    settings().ads.failDisplay = true;
    ads().ShowInterstitial("video");
    Flush();
    EXPECT_EQ(journal.Take(),
              std::vector<std::string>{"displayFailed video " +
                                       std::to_string(AdMediation::kErrorInternal)});
    EXPECT_EQ(ads().shownInterstitial(), nullptr);
}

TEST_F(AdMediationTest, SecondShowWhileOneIsOnScreenFails) {
    Start();
    LoadReady("a");
    LoadReady("b");
    ads().ShowInterstitial("a");
    // Unit "b" is ready, so what stops it is "a" still being on screen: the code is the internal
    // error, not the not-ready one.
    ads().ShowInterstitial("b");
    Flush();
    auto lines = journal.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "displayFailed b " + std::to_string(AdMediation::kErrorInternal)),
              lines.end());
}

TEST_F(AdMediationTest, BannerIsVisibleOnlyWhenLoadedAndWanted) {
    Start();
    settings().ads.loadSeconds = 0.5;  // longer than a frame; Flush runs it at once
    ads().CreateBanner("banner");
    ads().ShowBanner("banner");
    // The strip exists as soon as the banner is created; only its content waits for the load.
    BannerStrip* strip = ads().bannerStrip("banner");
    ASSERT_NE(strip, nullptr);
    m_engine->StepFrames(1);
    EXPECT_FALSE(strip->content->activeSelf());  // wanted, not loaded yet
    Flush();
    m_engine->StepFrames(1);
    EXPECT_TRUE(strip->content->activeSelf());
    // The outer parentheses are needed: the macro would otherwise split its arguments at the comma
    // inside the braces.
    EXPECT_EQ(journal.Take(),
              (std::vector<std::string>{"bannerLoaded banner", "revenue banner BANNER"}));

    ads().HideBanner("banner");
    m_engine->StepFrames(1);
    EXPECT_FALSE(strip->content->activeSelf());
    EXPECT_FALSE(strip->Click());  // a hidden banner cannot be tapped

    ads().ShowBanner("banner");
    // Lets the strip pick up the new state before the tap, which it refuses while hidden.
    m_engine->StepFrames(1);
    EXPECT_TRUE(strip->Click());
    Flush();
    // Shown again: a new impression, then the click.
    EXPECT_EQ(journal.Take(),
              (std::vector<std::string>{"revenue banner BANNER", "bannerClicked banner"}));

    ads().DestroyBanner("banner");
    m_engine->StepFrames(1);
    EXPECT_EQ(ads().bannerStrip("banner"), nullptr);
}

TEST_F(AdMediationTest, HiddenBannerStaysHiddenWhenItLoads) {
    Start();
    ads().CreateBanner("banner");
    // Hidden before Flush, so the load finishes while the banner is not wanted.
    ads().HideBanner("banner");
    Flush();
    m_engine->StepFrames(1);
    EXPECT_FALSE(ads().bannerStrip("banner")->content->activeSelf());
    // Loaded but never on screen: no impression is paid.
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"bannerLoaded banner"});
    ads().ShowBanner("banner");
    Flush();
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"revenue banner BANNER"});
}

TEST_F(AdMediationTest, BannerWithoutNetworkFailsAndDestroyedBannerReportsNothing) {
    Start();
    m_engine->device().SetInternetReachable(false);
    ads().CreateBanner("offline");
    Flush();
    EXPECT_EQ(journal.Take(),
              std::vector<std::string>{"bannerFailed offline " +
                                       std::to_string(AdMediation::kErrorNoNetwork)});
    m_engine->device().SetInternetReachable(true);
    // The load has to be still pending when DestroyBanner comes. Flush would then run whatever is
    // left of it, so an empty journal shows that the destroyed banner stays silent.
    settings().ads.loadSeconds = 0.05;
    ads().CreateBanner("gone");
    ads().DestroyBanner("gone");
    Flush();
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(AdMediationTest, UnsubscribedListenersHearNothing) {
    // Start-up would normally give "initialized", as the first test shows, so an empty journal
    // here is due to the unsubscribing.
    journal.subs.clear();
    ads().InitializeSdk();
    Flush();
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(AdMediationTest, TabletByTheScreensShapeUnlessTheSettingsSay) {
    struct Case {
        int w, h;
        const char* device;
        bool tablet;
    };
    // The limit lies between 9:16 (0.5625, a phone) and 10:16 (0.625, a tablet). The last two rows
    // repeat earlier sizes with the opposite answer, because the setting outranks the shape.
    const Case cases[] = {{540, 960, "", false},    // 9:16
                          {1080, 2340, "", false},  // 9:19.5
                          {1536, 2048, "", true},   // 3:4
                          {1200, 1920, "", true},   // 10:16
                          {2048, 1536, "", true},   // landscape
                          {540, 960, "tablet", true}, {1536, 2048, "phone", false}};
    for (const Case& c : cases) {
        // Size and setting are both written each round, so no case inherits from the one before.
        m_engine->device().SetScreenSize(c.w, c.h);
        settings().ads.device = c.device;
        EXPECT_EQ(ads().IsTablet(), c.tablet) << c.w << "x" << c.h << " " << c.device;
    }
}

TEST_F(AdMediationTest, EngineTeardownWithLoadsInFlightIsClean) {
    Start();
    settings().ads.loadSeconds = 5;  // far longer than the test
    ads().LoadInterstitial("slow");
    ads().CreateBanner("slow");
    // No Flush before this point, as it would run both loads at once and leave nothing in flight.
    // The listeners go first, then the SDK pointer, then the engine.
    journal.subs.clear();
    m_sdk = nullptr;
    m_engine.reset();  // must not wait 5 s or crash
}

}  // namespace
}  // namespace lb
