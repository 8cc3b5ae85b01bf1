#include "game/services/gamecenter/GameCenterManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/services/config/Define.h"
#include "sdk/Sdk.h"
#include "sdk/gameservices/GameServices.h"

namespace lb {

bool GameCenterManager::IsSignedIn() {
    Sdk* sdk = Sdk::Find();
    return sdk && sdk->gameServices().localUser().authenticated();
}

void GameCenterManager::ReportLeaderboard(int64_t score) {
    if (!IsSignedIn())
        return;
    Sdk::Find()->gameServices().ReportScore(score, Define::Get().LEADERBOARD_ID, [](bool) {});
}

namespace {
/// Opens a screen of the game services, signing in first when needed.
void ShowSignedIn(void (GameServices::*show)(), bool logSignIn) {
    Sdk* sdk = Sdk::Find();
    if (!sdk)
        return;
    GameServices& services = sdk->gameServices();
    if (services.localUser().authenticated()) {
        (services.*show)();
        return;
    }
    if (logSignIn)
        Log::Info("Social not authenticated");
    services.localUser().Authenticate([show](bool ok) {
        Sdk* live = Sdk::Find();
        if (!ok || !live) {
            Log::Info("Failed to authenticate");
            return;
        }
        Prefs::SetInt(StoredKeys::GameCenterFail, 0);
        Log::Info("Authenticated, checking achievements");
        (live->gameServices().*show)();
    });
}
}  // namespace

void GameCenterManager::ShowLeaderBoard() {
    ShowSignedIn(&GameServices::ShowLeaderboardUI, true);
}

void GameCenterManager::ShowAchieveMent() {
    ShowSignedIn(&GameServices::ShowAchievementsUI, false);
}

}  // namespace lb
