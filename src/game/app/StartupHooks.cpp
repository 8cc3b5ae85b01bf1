/*
 * Binds the hook structs to the real managers, so the splash scene and the focus watcher reach
 * them through plain functions. The lambdas capture nothing and look their manager up on each
 * call, so building the hooks creates no manager by itself.
 */
#include "game/app/StartupHooks.h"

#include "game/data/GameData.h"
#include "game/data/Static.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/config/ConfigManager.h"
#include "game/services/gamecenter/GameCenterManager.h"
#include "game/services/notifications/NotificationManager.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"

namespace lb {

StartupHooks DefaultStartupHooks() {
    StartupHooks h;
    h.loadUserData = [] { Static::LoadUserData(); };
    // Calling Instance is the whole job; the returned pointer is not needed.
    h.touchGameData = [] { GameData::Instance(); };
    h.touchConfig = [] {
        if (ConfigManager* c = ConfigManager::Instance())
            c->Touch();
    };
    h.touchGameCenter = [] {
        if (GameCenterManager* g = GameCenterManager::Instance())
            g->Touch();
    };
    h.touchNotifications = [] {
        if (NotificationManager* n = NotificationManager::Instance())
            n->Touch();
    };
    h.initAds = [] {
        if (AdsManager* ads = AdsManager::Instance())
            ads->Init();
    };
    h.adsInitialized = [] { return Sdk::Get().ads().IsInitialized(); };
    // The function returns a reference, so the assignment changes the shared value itself.
    h.setAdsRate = [](float rate) { Static::s_adsRate() = rate; };
    return h;
}

FocusHooks DefaultFocusHooks() {
    FocusHooks h;
    // Without GameData this reads as no ad showing, and the setter below does nothing; both work
    // on the same flag.
    h.isAdShowing = [] {
        GameData* d = GameData::Instance();
        return d && d->protectedFocusAds;
    };
    h.setAdShowing = [](bool on) {
        if (GameData* d = GameData::Instance())
            d->protectedFocusAds = on;
    };
    h.nowTime = [] { return Static::NowTime(); };
    h.showLightInterstitial = [] {
        if (AdsManager* ads = AdsManager::Instance())
            ads->ShowInterstitialAds(AdsManager::Placement::Light, nullptr);
    };
    return h;
}

}  // namespace lb
