// The second ad network's stand-in: start-up, the banner view and native ads.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "sdk/SdkFixture.h"
#include "sdk/adnetwork/DesktopAdNetwork.h"
#include "sdk/adnetwork/DesktopBannerView.h"
#include "sdk/adnetwork/DesktopNativeAd.h"

namespace lb {
namespace {

// The network comes from the running Sdk through net(), and Request() builds the request the load
// tests share. Loads are answered later, possibly on the worker thread, so the tests that expect
// an answer call Flush() before they read the locals their listeners filled.
class AdNetworkTest : public test::SdkTest {
protected:
    AdNetwork& net() { return m_sdk->adNetwork(); }
    AdRequest Request() { return AdRequest{{{"npa", "0"}}}; }
};

TEST_F(AdNetworkTest, StartUpCompletesOnTheWorkerThread) {
    test::ThreadNote note;
    net().Initialize([&] { note.Note(); });
    Flush();
    EXPECT_EQ(note.calls, 1);
    EXPECT_TRUE(note.offMain);
}

TEST_F(AdNetworkTest, BannerViewLoadsAndShowsOnlyWhenAsked) {
    auto view = net().CreateBannerView("unit");
    auto* desktop = static_cast<DesktopBannerView*>(view.get());
    std::atomic<int> loaded{0};
    Subscription sub = view->loaded.Subscribe([&] { ++loaded; });
    view->LoadAd(Request());
    // The request is already readable before Flush(), so LoadAd() records it within the call and
    // only the answer comes later.
    EXPECT_EQ(desktop->lastRequest().extras.at("npa"), "0");
    Flush();
    m_engine->StepFrames(1);
    EXPECT_EQ(loaded, 1);
    // ASSERT rather than EXPECT, because the following lines dereference the strip. The strip
    // exists after a load but its content stays inactive until Show().
    ASSERT_NE(desktop->strip(), nullptr);
    EXPECT_FALSE(desktop->strip()->content->activeSelf());
    view->Show();
    m_engine->StepFrames(1);
    EXPECT_TRUE(desktop->strip()->content->activeSelf());
    view->Hide();
    m_engine->StepFrames(1);
    EXPECT_FALSE(desktop->strip()->content->activeSelf());
}

TEST_F(AdNetworkTest, BannerFailureCarriesTheErrorText) {
    m_engine->device().SetInternetReachable(false);
    auto view = net().CreateBannerView("unit");
    std::string error;
    Subscription sub = view->failedToLoad.Subscribe([&](const std::string& e) { error = e; });
    view->LoadAd(Request());
    Flush();
    EXPECT_EQ(error, DesktopAdNetwork::kNoNetwork);
}

TEST_F(AdNetworkTest, DestroyedViewReportsNothingAndMayOutliveTheSdk) {
    auto view = net().CreateBannerView("unit");
    std::atomic<int> heard{0};
    Subscription a = view->loaded.Subscribe([&] { ++heard; });
    view->LoadAd(Request());
    // Destroy() comes before Flush(), while the load is still unanswered, so this checks that an
    // answer under way no longer reaches a listener that is still subscribed.
    view->Destroy();
    Flush();
    EXPECT_EQ(heard, 0);

    // Both objects are made while the Sdk exists, then used after its GameObject has been
    // destroyed and a frame has passed.
    auto survivor = net().CreateBannerView("unit");
    auto loader = net().CreateNativeAdLoader("native");
    Object::Destroy(m_sdk->gameObject());
    m_engine->StepFrames(1);
    survivor->LoadAd(Request());  // the Sdk is gone: nothing happens, nothing crashes
    loader->LoadAd(Request());
    // Resetting here runs the view's destructor explicitly after the Sdk's end, rather than
    // leaving it to the end of the scope.
    survivor.reset();
}

TEST_F(AdNetworkTest, ViewDestroyedFromItsOwnNotificationIsSafe) {
    m_engine->device().SetInternetReachable(false);
    std::unique_ptr<BannerView> view = net().CreateBannerView("unit");
    std::atomic<bool> failed{false};
    Subscription sub = view->failedToLoad.Subscribe([&](const std::string&) {
        view->Destroy();  // what a controller does with a failed view, on the worker thread
        // Set after Destroy() returns, so a true value also shows that Destroy() did not wait for
        // the very notification it was called from. The BannerView object itself still belongs to
        // the unique_ptr.
        failed = true;
    });
    view->LoadAd(Request());
    Flush();
    EXPECT_TRUE(failed);
}

TEST_F(AdNetworkTest, NativeAdOffersItsPartsAndCountsTapsOnRegisteredViews) {
    auto loader = net().CreateNativeAdLoader("native");
    // Copying the shared pointer out of the listener keeps the ad alive once the notification is
    // over.
    std::shared_ptr<NativeAd> ad;
    Subscription sub =
        loader->loaded.Subscribe([&](const std::shared_ptr<NativeAd>& a) { ad = a; });
    loader->LoadAd(Request());
    Flush();
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(ad->GetHeadlineText().empty());
    EXPECT_FALSE(ad->GetBodyText().empty());
    EXPECT_FALSE(ad->GetCallToActionText().empty());
    ASSERT_EQ(ad->GetImageTextures().size(), 1u);
    EXPECT_GT(ad->GetImageTextures()[0]->width, ad->GetImageTextures()[0]->height);
    EXPECT_NE(ad->GetIconTexture(), nullptr);
    EXPECT_NE(ad->GetAdChoicesLogoTexture(), nullptr);

    GameObject* headline = GameObject::CreateUI("Headline");
    GameObject* button = GameObject::CreateUI("Install");
    EXPECT_TRUE(ad->RegisterHeadlineTextGameObject(headline));
    EXPECT_TRUE(ad->RegisterCallToActionGameObject(button));
    EXPECT_FALSE(ad->RegisterIconImageGameObject(nullptr));
    // The test never adds a NativeAdTapArea itself; registering the object with the ad is what
    // puts one there.
    button->GetComponent<NativeAdTapArea>()->Tap();
    auto* desktop = static_cast<DesktopNativeAd*>(ad.get());
    EXPECT_EQ(desktop->clickCount(), 1);
    EXPECT_EQ(opened().size(), 1u);

    ad->Destroy();
    // The headline was registered before the ad was destroyed and still has its tap area, so the
    // tap arrives but the count stays at 1.
    headline->GetComponent<NativeAdTapArea>()->Tap();
    EXPECT_EQ(desktop->clickCount(), 1);  // a destroyed ad counts nothing
}

TEST_F(AdNetworkTest, NativeLoadFailureIsReported) {
    // With a fill of 0 no request gets an ad, so the load fails with kNoFill even though the
    // network is reachable.
    settings().adNetwork.fill = 0;
    auto loader = net().CreateNativeAdLoader("native");
    std::string error;
    Subscription sub = loader->failedToLoad.Subscribe([&](const std::string& e) { error = e; });
    loader->LoadAd(Request());
    Flush();
    EXPECT_EQ(error, DesktopAdNetwork::kNoFill);
}

TEST_F(AdNetworkTest, StandardBannerIsFiftyDensityPixelsHigh) {
    // A phone's shorter side is 360 density pixels, a tablet's 768.
    struct Case {
        int w, h, px;
    };
    // The scale is the shorter side divided by 360 or 768, times 50. For example 540 / 360 = 1.5
    // gives 75 pixels and 1080 / 360 = 3 gives 150. The 1536 x 2048 case counts as a tablet: 1536
    // / 768 = 2 gives 100, where the phone divisor would give about 213.
    for (Case c :
         {Case{540, 960, 75}, Case{1080, 1920, 150}, Case{1536, 2048, 100}, Case{360, 640, 50}}) {
        m_engine->device().SetScreenSize(c.w, c.h);
        EXPECT_EQ(net().StandardBannerHeightPixels(), c.px) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace lb
