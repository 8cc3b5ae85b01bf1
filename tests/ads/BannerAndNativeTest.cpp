// The advertising controller over the desktop stand-ins: the banner's source, visibility and
// remote switch, and the native ad it holds.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/config/ConfigManager.h"
#include "game/services/config/Define.h"
#include "sdk/Sdk.h"
#include "sdk/adnetwork/DesktopBannerView.h"
#include "sdk/adnetwork/DesktopNativeAd.h"
#include "sdk/ads/DesktopAdMediation.h"
#include "sdk/core/SdkContext.h"
#include "support/EngineFixture.h"

namespace lb::test {
namespace {

class DesktopAdsTest : public EngineTest {
protected:
    // Ends the engine before the derived part of the fixture is destroyed.
    ~DesktopAdsTest() override { m_engine.reset(); }
    /// An Sdk of desktop stand-ins on a screen of w x h, and the controller, run until the
    /// banner and the native ad have been requested.
    AdsManager& Start(int w, int h, double loadSeconds = 0.01) {
        // The size is set before the controller exists, because the controller picks its banner
        // source at start-up and keeps it for the run.
        m_engine->device().SetScreenSize(w, h);
        SdkSettings s;
        s.ads.loadSeconds = s.adNetwork.loadSeconds = loadSeconds;
        m_sdk = &Sdk::Create(s);
        AdsManager* ads = AdsManager::Instance();
        m_engine->StepSeconds(0.1f);  // the mediation SDK starts, then the second network
        return *ads;
    }
    // The cast holds because Start never replaces the mediation that Sdk::Create installs.
    DesktopAdMediation& mediation() { return static_cast<DesktopAdMediation&>(m_sdk->ads()); }
    // Null until the mediation has a strip for the phone's unit, which is how the tests tell that
    // no phone banner was made.
    BannerStrip* PhoneStrip() { return mediation().bannerStrip(Define::Get().ApplovinBannerKey); }
    // Accepts null, so a strip that does not exist counts as not visible.
    static bool Visible(BannerStrip* strip) { return strip && strip->content->activeSelf(); }

    Sdk* m_sdk = nullptr;
};

TEST_F(DesktopAdsTest, ABannerShowsOnceLoadedIfWantedAndStaysHiddenIfNot) {
    // The 0.5 s load outlasts the 0.1 s that Start runs, leaving time to ask for the banner before
    // it has loaded.
    AdsManager& ads = Start(540, 960, 0.5);
    ads.ShowBanner();
    m_engine->StepFrames(2);
    EXPECT_FALSE(ads.isBannerLoaded);
    EXPECT_FALSE(Visible(PhoneStrip())) << "wanted, not loaded";
    m_engine->StepSeconds(1.2f);  // the second network starts, then the banner loads
    EXPECT_TRUE(ads.isBannerLoaded);
    EXPECT_TRUE(Visible(PhoneStrip()));

    // Hidden before a new banner has loaded: it stays hidden when it does.
    ads.ResetBanner();
    // Comes before the new load can finish. The 0.6 s below outlasts the 0.5 s load, so the banner
    // ends up loaded but hidden: loading and visibility are separate states.
    ads.HideBanner();
    m_engine->StepSeconds(0.6f);
    EXPECT_TRUE(ads.isBannerLoaded);
    EXPECT_FALSE(Visible(PhoneStrip()));
    EXPECT_TRUE(m_engine->log().Contains("Banner Loaded => Hide"));
    // No new load is needed: the banner already held appears within one frame.
    ads.ShowBanner();
    m_engine->StepFrames(1);
    EXPECT_TRUE(Visible(PhoneStrip()));
}

TEST_F(DesktopAdsTest, PhonesAndTabletsKeepTheirBannerSourceForTheWholeRun) {
    {
        SCOPED_TRACE("phone");
        AdsManager& ads = Start(540, 960);
        EXPECT_FALSE(ads.isTablet);
        EXPECT_NE(PhoneStrip(), nullptr);
        EXPECT_EQ(ads.adMobBanner, nullptr);
        // The window turning into a tablet's shape changes nothing.
        m_engine->device().SetScreenSize(1536, 2048);
        // Asks for a new banner after the resize; without this the checks below would only see the
        // old one still in place.
        ads.ResetBanner();
        m_engine->StepSeconds(0.1f);
        EXPECT_NE(PhoneStrip(), nullptr);
        EXPECT_EQ(ads.adMobBanner, nullptr);
    }
    // Ends the phone's run, so that the tablet block starts with a new controller that chooses its
    // source again.
    Restart();
    {
        SCOPED_TRACE("tablet");
        AdsManager& ads = Start(1536, 2048);
        EXPECT_TRUE(ads.isTablet);
        EXPECT_EQ(PhoneStrip(), nullptr);
        // The tablet's banner is held by the controller itself, not by the mediation, so it is
        // reached through adMobBanner and cast to read its unit and last request.
        auto* view = dynamic_cast<DesktopBannerView*>(ads.adMobBanner.get());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->unit(), Define::Get().AdMobSmallBannerKey);
        // Compares the whole map, so an additional extra would fail the test as well as a missing
        // one.
        EXPECT_EQ(view->lastRequest().extras, (std::map<std::string, std::string>{{"npa", "0"}}));
        ads.ShowBanner();
        m_engine->StepFrames(2);
        EXPECT_TRUE(Visible(view->strip()));
        m_engine->device().SetScreenSize(540, 960);
        ads.ResetBanner();
        m_engine->StepSeconds(0.1f);
        EXPECT_NE(ads.adMobBanner, nullptr);
        EXPECT_EQ(PhoneStrip(), nullptr);
    }
}

TEST_F(DesktopAdsTest, BannersSwitchedOffRemotelyAreNeitherLoadedShownNorMeasured) {
    // Set before Start, since the controller asks for its banner during the time Start runs.
    ConfigManager::Instance()->ADS_BANNER_ENABLED = false;
    AdsManager& ads = Start(540, 960);
    EXPECT_EQ(PhoneStrip(), nullptr);
    EXPECT_TRUE(m_engine->log().Contains("Remote config Banner Ads Free"));
    ads.ShowBanner();
    EXPECT_FALSE(ads.isBannerShow);
    EXPECT_EQ(0, ads.GetBannerHeight());
    // Raised by hand because ShowBanner has just refused to; otherwise the check after HideBanner
    // would pass without HideBanner doing anything.
    ads.isBannerShow = true;
    ads.HideBanner();
    EXPECT_FALSE(ads.isBannerShow) << "hiding still works";

    ConfigManager::Instance()->ADS_BANNER_ENABLED = true;
    // 75 / 50 gives 1.5 pixels to a density pixel, which makes the 540-pixel screen 360 density
    // pixels wide. The height follows the switch at once, without a restart.
    EXPECT_EQ(75, ads.GetBannerHeight()) << "50 density pixels on a 540-pixel-wide phone";
    EXPECT_TRUE(m_engine->log().Contains("AdSize : 75"));
}

TEST_F(DesktopAdsTest, ABannerFailingForWantOfNetworkStaysHiddenWithoutRetry) {
    // The network is cut before Start so that the very first banner request meets it.
    m_engine->device().SetInternetReachable(false);
    AdsManager& ads = Start(540, 960);
    EXPECT_TRUE(m_engine->log().Contains("Network Not reachable"));
    EXPECT_EQ(PhoneStrip(), nullptr);
    ads.ShowBanner();
    EXPECT_TRUE(m_engine->log().Contains("Banner NOT Loaded"));
}

TEST_F(DesktopAdsTest, ANewNativeAdReplacesAndDestroysTheOneHeld) {
    AdsManager& ads = Start(540, 960);
    std::vector<bool> heard;
    // Subscribed after Start, so the first ad's arrival is not in the list and the counts below
    // begin with the replacement.
    Subscription sub =
        AdsManager::OnNativeAdLoaded.Subscribe([&](bool ok) { heard.push_back(ok); });
    ASSERT_TRUE(ads.HasNativeAd());
    // Holding the old ad keeps the object alive after the controller lets go, so destroyed() can
    // still be asked and its address cannot be reused by the new ad.
    auto first = std::dynamic_pointer_cast<DesktopNativeAd>(ads.GetNativeAd());
    ASSERT_NE(first, nullptr);
    ads.InitNative();
    // Had this second call started a request too, the list below would hold two answers instead of
    // one.
    ads.InitNative();  // one request at a time
    EXPECT_TRUE(ads.isNativeInRequest);
    m_engine->StepSeconds(0.1f);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(first->destroyed());
    EXPECT_NE(ads.GetNativeAd(), first);

    // A failed request is heard as false; the ad held stays.
    m_sdk->context().settings.adNetwork.control.decline = true;
    ads.InitNative();
    m_engine->StepSeconds(0.1f);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ads.isNativeInRequest);
    EXPECT_TRUE(ads.HasNativeAd());
}

}  // namespace
}  // namespace lb::test
