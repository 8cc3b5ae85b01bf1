/*
 * Turns each score step announced by the board into stored and reported results. Puzzle stages
 * drop out first; a new best is saved before the score is logged and reported.
 */
#include "game/app/ScoreRecorder.h"

#include <string>

#include "game/board/GameManager.h"
#include "game/data/Static.h"
#include "game/services/config/Define.h"
#include "game/services/gamecenter/GameCenterManager.h"
#include "sdk/Sdk.h"
#include "sdk/analytics/Analytics.h"

namespace lb {

namespace {
// Without an SDK the event is dropped; the value travels as decimal text.
void LogGamePlay(const std::string& parameter, int value) {
    if (Sdk* sdk = Sdk::Find())
        sdk->analytics().LogEvent("GamePlay", parameter, std::to_string(value));
}
}  // namespace

void ScoreRecorder::Awake() {
    GameManager* gm = GameManager::Existing();
    if (!gm)
        return;
    m_subscriptions.push_back(gm->m_events.scoreChanged.Subscribe(&ScoreRecorder::Record));
}

void ScoreRecorder::Record(const ScoreStep& step) {
    // A puzzle stage's score is its own: no best score, no leaderboard.
    if (const GameManager* gm = GameManager::Existing(); gm && gm->stage())
        return;
    if (step.newBest) {
        // Set before SaveUserData, which is handed no score of its own.
        Static::s_userInfo().m_bestScore = step.to;
        Static::SaveUserData();
        LogGamePlay("Set Best Score", step.to);
    }
    LogGamePlay("Set Score", step.to);
    GameCenterManager::ReportScoreIfSignedIn(Define::Get().LEADERBOARD_ID, int64_t(step.to));
}

}  // namespace lb
