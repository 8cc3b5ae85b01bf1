/*
 * Signs the player in to the game services and sends scores, achievements and screen requests to
 * them. Start prepares the SDK and may launch a coroutine that signs in once consent is settled,
 * while the two screens sign in on demand through ShowSignedIn. Both paths share the stored
 * GameCenterFail value, which decides whether the next start signs in by itself. Reports never
 * start a sign-in.
 */
#include "game/services/gamecenter/GameCenterManager.h"
#include "game/data/GameData.h"

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/StoredKeys.h"
#include "sdk/Sdk.h"
#include "sdk/gameservices/GameServices.h"

namespace lb {

namespace {

// Looked up afresh on each use and null when there is no Sdk, so callers check it before use.
GameServices* Services() {
    Sdk* sdk = Sdk::Find();
    return sdk ? &sdk->gameServices() : nullptr;
}

/// Opens a screen of the game services, signing in first when needed. A successful sign-in
/// here clears "GameCenterFail", so the next start signs in by itself again.
void ShowSignedIn(void (GameServices::*show)(), bool logSignIn) {
    GameServices* services = Services();
    if (!services)
        return;
    if (services->localUser().authenticated()) {
        (services->*show)();
        return;
    }
    if (logSignIn)
        Log::Info("Social not authenticated");
    // The answer can come later, so the callback captures only the member pointer and looks the
    // services up again. A failure here leaves GameCenterFail as it was.
    services->localUser().Authenticate([show](bool ok) {
        GameServices* live = Services();
        if (!ok || !live) {
            Log::Info("Failed to authenticate");
            return;
        }
        Prefs::SetInt(StoredKeys::GameCenterFail, 0);
        Log::Info("Authenticated, checking achievements");
        (live->*show)();
    });
}

}  // namespace

void GameCenterManager::Start() {
    GameServices* services = Services();
    if (!services) {
        Log::Warning("GameCenterManager: no game services");
        return;
    }
    services->InitializeInstance(services->DefaultConfiguration());
    services->Activate();
    // Checked after the set-up, so the services are ready for a sign-in from the screens even when
    // the automatic one is skipped.
    if (Prefs::GetInt(StoredKeys::GameCenterFail, 0) != 0) {
        Log::Info("GameCenterManager: started; no automatic sign-in after an earlier failure");
        return;
    }
    StartCoroutine(SignInWhenConsentGiven());
}

Routine GameCenterManager::SignInWhenConsentGiven() {
    // Without a GameData object no consent counts as due, so the sign-in goes ahead without
    // waiting.
    auto consentDue = [] {
        const GameData* data = GameData::Existing();
        return data && data->IsConsentDue();
    };
    if (consentDue()) {
        Log::Info("GameCenterManager: started; the sign-in waits for the consent popup");
        co_await WaitWhile(consentDue);
    }
    // Fetched only after the wait, since the Sdk may have gone while the coroutine was suspended.
    GameServices* services = Services();
    if (!services)
        co_return;
    Log::Info("GameCenterManager: started; signing in");
    // Success stores 0 and failure 1; after a 1, later starts stop early until a sign-in from a
    // screen succeeds and resets it.
    services->localUser().Authenticate(
        [](bool ok) { Prefs::SetInt(StoredKeys::GameCenterFail, ok ? 0 : 1); });
}

bool GameCenterManager::IsSignedIn() {
    GameServices* services = Services();
    return services && services->localUser().authenticated();
}

void GameCenterManager::ReportScoreIfSignedIn(const std::string& board, int64_t score) {
    if (!IsSignedIn())
        return;
    // No null check is needed here: IsSignedIn has just returned true, which requires the services
    // to exist.
    Services()->ReportScore(score, board, [](bool) {});
}

void GameCenterManager::ReportLeaderboard(const std::string& board, int score) {
    ReportScoreIfSignedIn(board, int64_t(score));
}

void GameCenterManager::ProgressAchievement(const std::string& achievementId) {
    if (!IsSignedIn())
        return;
    Services()->ReportProgress(achievementId, 100.0, [](bool) {});
}

void GameCenterManager::ShowLeaderBoard() {
    ShowSignedIn(&GameServices::ShowLeaderboardUI, true);
}

void GameCenterManager::ShowAchieveMent() {
    ShowSignedIn(&GameServices::ShowAchievementsUI, false);
}

}  // namespace lb
