#include "game/services/ads/AdsManager.h"

#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "game/data/GameData.h"
#include "game/services/config/ConfigManager.h"
#include "game/services/config/Define.h"
#include "sdk/Sdk.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"

namespace lb {

namespace {

void SetProtectedFocusAds(bool on) {
    if (GameData* data = GameData::Instance())
        data->protectedFocusAds = on;
}

void TrackAdEvent(const char* name, const char* adType) {
    Sdk::Get().attribution().TrackEvent(name, {{"af_adrev_ad_type", adType}});
}

}  // namespace

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

std::string AdsManager::UnitFor(Placement placement) {
    switch (placement) {
        case Placement::Light:
            return Define::Get().ApplovinIntLightKey;
        case Placement::Video:
            return Define::Get().ApplovinIntVideoKey;
        case Placement::None:
            break;
    }
    return "";
}

AdsManager::Poster AdsManager::MainThreadPoster() {
    // The Sdk is looked up here, on the main thread; its threads, the only ones that call
    // the poster, stop before it goes.
    return [sdk = &Sdk::Get(), life = std::weak_ptr<int>(m_life)](std::function<void()> job) {
        sdk->PostToMainThread([life, job = std::move(job)] {
            if (life.lock())
                job();
        });
    };
}

void AdsManager::OnEnable() {
    // The listeners run on the SDK's thread. All but the hidden notification hand their work
    // to the frame loop.
    AdMediationEvents& ev = Sdk::Get().ads().events();
    const Poster post = MainThreadPoster();
    m_subscriptions.clear();
    m_subscriptions.push_back(
        ev.initialized.Subscribe([this, post] { post([this] { OnSdkInitialized(); }); }));
    m_subscriptions.push_back(
        ev.interstitialLoadFailed.Subscribe([this, post](const std::string&, int code) {
            post([this, code] { OnInterstitialLoadFailed(code); });
        }));
    m_subscriptions.push_back(
        ev.interstitialDisplayFailed.Subscribe([this, post](const std::string&, int) {
            post([this] { OnInterstitialDisplayFailed(); });
        }));
    // The one notification handled where it arrives: it only flips flags.
    m_subscriptions.push_back(
        ev.interstitialHidden.Subscribe([this](const std::string&) { OnInterstitialHidden(); }));
    m_subscriptions.push_back(ev.interstitialClicked.Subscribe(
        [this, post](const std::string&) { post([this] { OnInterstitialClicked(); }); }));
    m_subscriptions.push_back(ev.bannerLoaded.Subscribe(
        [this, post](const std::string&) { post([this] { OnBannerLoaded(); }); }));
    m_subscriptions.push_back(
        ev.bannerLoadFailed.Subscribe([this, post](const std::string&, int code) {
            post([this, code] { OnBannerLoadFailed(code); });
        }));
    m_subscriptions.push_back(ev.bannerClicked.Subscribe(
        [this, post](const std::string&) { post([this] { OnBannerClicked(); }); }));
    m_subscriptions.push_back(ev.revenuePaid.Subscribe([this, post](const AdRevenueInfo& info) {
        post([this, info] { OnAdRevenuePaid(info); });
    }));
    if (m_started && !m_polling)
        StartCoroutine(CallbackPoll());
}

void AdsManager::OnDisable() {
    // Once the subscriptions are reset no listener runs any more, on any thread.
    m_subscriptions.clear();
    m_polling = false;
    StopAllCoroutines();
}

void AdsManager::Start() {
    m_started = true;
    AdMediation& mediation = Sdk::Get().ads();
    mediation.SetSdkKey(Define::Get().ApplovinSdkKey);
    // The stored answer: an EU player who has not accepted does not consent.
    const GameData* data = GameData::Instance();
    mediation.SetHasUserConsent(data && data->IsAcceptedStipulationEU());
    mediation.InitializeSdk();
    isTablet = mediation.IsTablet();
    StartCoroutine(CallbackPoll());
    StartCoroutine(LogAdvertisingId());
}

void AdsManager::OnDestroy() {
    m_subscriptions.clear();
    m_bannerSubscriptions.clear();
    m_nativeSubscriptions.clear();
    if (adMobBanner)
        adMobBanner->Destroy();
    adMobBanner.reset();
    m_nativeLoader.reset();
    if (nativeAd)
        nativeAd->Destroy();
    nativeAd.reset();
    m_life.reset();
}

std::string AdsManager::NonPersonalisedFlag() {
    const GameData* data = GameData::Instance();
    return data && data->IsAcceptedStipulationEU() ? "0" : "1";
}

Routine AdsManager::LogAdvertisingId() {
    // The platform answers asynchronously: at the next frame.
    co_await NextFrame{};
    Log::Info("Advertising ID : " + SystemInfo::advertisingIdentifier());
}

// ---- Interstitials ----

void AdsManager::LoadInterstitials() {
    AdMediation& mediation = Sdk::Get().ads();
    if (placement == Placement::None || placement == Placement::Light)
        mediation.LoadInterstitial(UnitFor(Placement::Light));
    if (placement == Placement::None || placement == Placement::Video)
        mediation.LoadInterstitial(UnitFor(Placement::Video));
}

void AdsManager::ShowInterstitialAds(Placement requested, std::function<void(bool)> callback) {
    SetProtectedFocusAds(true);
    if (isFullscreenAdsShowing)
        return;  // dropped: its callback never runs
    interstitialCallback = std::move(callback);
    placement = requested;
    if (requested == Placement::Video) {
        ++requestCount;
        ++totalRequestCount;
    }
    const std::string unit = UnitFor(requested);
    AdMediation& mediation = Sdk::Get().ads();
    if (!unit.empty() && mediation.IsInterstitialReady(unit)) {
        TrackAdEvent("af_ad_view", "Interstitial");
        isFullscreenAdsShowing = true;
        mediation.ShowInterstitial(unit);
        return;
    }
    Log::Info("coShowInterstitialAds :: IsInterstitialReady == false");
    LoadInterstitials();
    if (auto done = interstitialCallback)
        done(false);
}

void AdsManager::OnInterstitialHidden() {
    // On the SDK's thread: flags only; the poll delivers the callback on the frame loop.
    Log::Info("OnInterstitialHiddenEvent");
    isFullscreenAdsShowing = false;
    std::lock_guard lock(threadLock);
    interstitialShown = true;
}

Routine AdsManager::CallbackPoll() {
    m_polling = true;
    while (true) {
        DeliverClosedInterstitial();
        co_await WaitForSecondsRealtime{kPollSeconds};
    }
}

void AdsManager::DeliverClosedInterstitial() {
    {
        std::lock_guard lock(threadLock);
        if (!interstitialShown)
            return;
        interstitialShown = false;
    }
    // The flag is taken under the lock; the game's callback runs after it is released, so
    // that a callback asking for another ad cannot wait on the lock it holds.
    if (placement == Placement::Video)
        requestCount = 0;
    if (auto done = interstitialCallback)
        done(true);
    SetProtectedFocusAds(false);
    LoadInterstitials();
}

void AdsManager::OnSdkInitialized() {
    Sdk::Get().adNetwork().Initialize([this, post = MainThreadPoster()] {
        post([this] {
            LoadBanner();
            InitNative();
        });
    });
    LoadInterstitials();
}

void AdsManager::OnInterstitialLoadFailed(int errorCode) {
    Log::Info("OnInterstitialLoadFailedEvent " + std::to_string(errorCode));
    StartCoroutine(RetryLoad());
}

Routine AdsManager::RetryLoad() {
    co_await WaitForSecondsRealtime{kRetrySeconds};
    LoadInterstitials();  // for the placement stored by then
}

void AdsManager::OnInterstitialDisplayFailed() {
    // No callback; protectedFocusAds stays set until the next return of focus clears it.
    Log::Info("OnInterstitialAdFailedToDisplayEvent");
    isFullscreenAdsShowing = false;
    LoadInterstitials();
}

void AdsManager::OnInterstitialClicked() {
    Log::Info("OnInterstitialClickedEvent");
    TrackAdEvent("af_ad_click", "Interstitial");
}

void AdsManager::OnAdRevenuePaid(const AdRevenueInfo& info) {
    Sdk::Get().analytics().LogEvent("ad_impression", {{"ad_platform", Define::Get().AdPlatformName},
                                                      {"ad_source", info.networkName},
                                                      {"ad_unit_name", info.adUnit},
                                                      {"ad_format", info.format},
                                                      {"value", info.revenue},
                                                      {"currency", std::string("USD")}});
}

}  // namespace lb
