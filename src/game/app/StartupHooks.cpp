#include "game/app/StartupHooks.h"

#include "game/data/GameData.h"
#include "game/data/Static.h"
#include "game/services/config/ConfigManager.h"

namespace lb {

// The advertising, game-services and notification managers join these hooks as they are
// built; until then their stages run without them.
StartupHooks DefaultStartupHooks() {
    StartupHooks h;
    h.loadUserData = [] { Static::LoadUserData(); };
    h.touchGameData = [] { GameData::Instance(); };
    h.touchConfig = [] {
        if (ConfigManager* c = ConfigManager::Instance())
            c->Touch();
    };
    h.setAdsRate = [](float rate) { Static::s_adsRate() = rate; };
    return h;
}

FocusHooks DefaultFocusHooks() {
    FocusHooks h;
    h.isAdShowing = [] {
        GameData* d = GameData::Instance();
        return d && d->protectedFocusAds;
    };
    h.setAdShowing = [](bool on) {
        if (GameData* d = GameData::Instance())
            d->protectedFocusAds = on;
    };
    h.nowTime = [] { return Static::NowTime(); };
    return h;
}

}  // namespace lb
