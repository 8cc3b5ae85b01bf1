#include "game/services/gamecenter/GameCenterManager.h"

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

}  // namespace lb
