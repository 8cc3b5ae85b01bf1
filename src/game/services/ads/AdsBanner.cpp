// AdsManager's banner: the mediation SDK's on phones, the second network's view on tablets.
#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/config/ConfigManager.h"
#include "game/services/config/Define.h"
#include "sdk/Sdk.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/attribution/Attribution.h"

namespace lb {

namespace {

// A missing ConfigManager counts as banners switched off.
bool BannersEnabled() {
    ConfigManager* config = ConfigManager::Instance();
    return config && config->ADS_BANNER_ENABLED;
}

const std::string& BannerUnit() {
    return Define::Get().ApplovinBannerKey;
}

}  // namespace

// Both early returns come before anything is changed, so an existing banner and its flags survive
// a refused load. Past them, a phone only asks the SDK for its unit, while a tablet replaces its
// view and wires up the new one before requesting an ad.
void AdsManager::LoadBanner() {
    if (!Application::internetReachable()) {
        Log::Info("Network Not reachable");
        return;
    }
    if (!BannersEnabled()) {
        Log::Info("Remote config Banner Ads Free");
        return;
    }
    Log::Info("LoadBanner");
    if (!isTablet) {
        // Created at the top centre; it loads by itself and reports through the notifications.
        Sdk::Get().ads().CreateBanner(BannerUnit());
        return;
    }
    // The old view's listeners go first, so none is still attached when the view is destroyed.
    m_bannerSubscriptions.clear();
    if (adMobBanner)
        adMobBanner->Destroy();
    adMobBanner = Sdk::Get().adNetwork().CreateBannerView(Define::Get().AdMobSmallBannerKey);
    BannerView* view = adMobBanner.get();
    const Poster post = MainThreadPoster();
    const int id = ++m_bannerViewId;  // answers of an older view are ignored
    m_bannerSubscriptions.push_back(view->loaded.Subscribe(
        [this, post, id] { post([this, id] { OnTabletBannerLoaded(id); }); }));
    m_bannerSubscriptions.push_back(
        view->failedToLoad.Subscribe([this, post, id](const std::string& error) {
            // The error text is copied into the job, because the reference may no longer be valid
            // when the frame loop runs it.
            post([this, id, error] { OnTabletBannerFailed(id, error); });
        }));
    m_bannerSubscriptions.push_back(view->opening.Subscribe([] {}));
    AdRequest request;
    // The consent answer is read for this request; a later change counts from the next LoadBanner.
    request.extras["npa"] = NonPersonalisedFlag();
    view->LoadAd(request);
}

void AdsManager::ShowBanner() {
    if (!BannersEnabled())
        return;
    Log::Info("ShowBanner");
    // Recorded before the loaded test, since the loaded handlers read it to choose between showing
    // and hiding.
    isBannerShow = true;
    if (!isBannerLoaded) {
        Log::Info("Banner NOT Loaded");  // the loaded handler shows it
        return;
    }
    if (!isTablet)
        Sdk::Get().ads().ShowBanner(BannerUnit());
    else if (adMobBanner)
        adMobBanner->Show();
}

void AdsManager::HideBanner() {
    Log::Info("HideBanner");
    isBannerShow = false;
    if (!isTablet)
        Sdk::Get().ads().HideBanner(BannerUnit());
    else if (adMobBanner)
        adMobBanner->Hide();
}

void AdsManager::DestroyBanner() {
    if (isTablet) {
        m_bannerSubscriptions.clear();
        if (adMobBanner)
            adMobBanner->Destroy();
        adMobBanner.reset();
    } else {
        Sdk::Get().ads().DestroyBanner(BannerUnit());
    }
    // Makes ShowBanner wait for the next banner. isBannerShow is left alone, so after ResetBanner
    // the replacement follows the game's last wish.
    isBannerLoaded = false;
}

void AdsManager::ResetBanner() {
    Log::Info("ResetBanner");
    DestroyBanner();
    LoadBanner();
}

int AdsManager::GetBannerHeight() {
    if (!BannersEnabled())
        return 0;
    // The height comes from the second network on phones too, whichever SDK draws the banner.
    const int height = Sdk::Get().adNetwork().StandardBannerHeightPixels();
    Log::Info("AdSize : " + std::to_string(height));
    return height;
}

void AdsManager::OnBannerLoaded() {
    Log::Info("OnBannerAdLoadedEvent");
    isBannerLoaded = true;
    if (isBannerShow) {
        Sdk::Get().ads().ShowBanner(BannerUnit());
    } else {
        Sdk::Get().ads().HideBanner(BannerUnit());
        Log::Info("Banner Loaded => Hide");
    }
}

void AdsManager::OnBannerLoadFailed(int errorCode) {
    isBannerLoaded = false;
    // With isBannerLoaded already false, ShowBanner only records the wish and logs, whereas
    // HideBanner still sends the hide to the SDK.
    if (isBannerShow)
        ShowBanner();
    else
        HideBanner();
    Log::Info("OnBannerAdLoadFailedEvent :: " + std::to_string(errorCode));
}

void AdsManager::OnBannerClicked() {
    Log::Info("OnBannerAdClickedEvent");
    Sdk::Get().attribution().TrackEvent("af_ad_click", {{"af_adrev_ad_type", "Banner"}});
}

void AdsManager::OnTabletBannerLoaded(int viewId) {
    // A queued answer can outlive its view. If view 3 posts its answer and LoadBanner then makes
    // view 4, the job compares 3 with 4 and stops. The null test covers a view destroyed without a
    // successor, when the number has not moved on.
    if (!adMobBanner || viewId != m_bannerViewId)
        return;  // a view destroyed meanwhile
    isBannerLoaded = true;
    if (isBannerShow) {
        Log::Info("AdMob Banner Loaded => Show");
        adMobBanner->Show();
    } else {
        Log::Info("AdMob Banner Loaded => Hide");
        adMobBanner->Hide();
    }
}

void AdsManager::OnTabletBannerFailed(int viewId, const std::string& error) {
    if (!adMobBanner || viewId != m_bannerViewId)
        return;
    isBannerLoaded = false;
    // This runs as a posted job, so the view is not destroyed from inside its own notification.
    m_bannerSubscriptions.clear();
    adMobBanner->Destroy();
    adMobBanner.reset();
    // The view is null by now: ShowBanner stops at the loaded flag and HideBanner at its null
    // test. No new request is made here, so the tablet has no banner until LoadBanner runs again.
    if (isBannerShow)
        ShowBanner();
    else
        HideBanner();
    Log::Info("AdMob Banner failed to load: " + error);
}

}  // namespace lb
