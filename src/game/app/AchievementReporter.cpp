/*
 * Turns board events into achievement reports. Awake subscribes two handlers, and both end in
 * Unlock, which drops repeats and holds back until sign-in. Indices 0 to 2 come from placed
 * pieces, 3 to 5 from the score.
 */
#include "game/app/AchievementReporter.h"

#include "game/board/GameManager.h"
#include "game/services/config/Define.h"
#include "game/services/gamecenter/GameCenterManager.h"

namespace lb {

void AchievementReporter::Awake() {
    GameManager* gm = GameManager::Existing();
    if (!gm)
        return;
    Ref<GameManager> board(gm);
    Ref<AchievementReporter> self(this);
    BoardEvents& e = gm->m_events;
    m_subscriptions.push_back(e.piecePlaced.Subscribe([self, board](int lines) {
        if (!self || lines <= 0)
            return;
        self->Unlock(0);
        // The combo counts clears in a row: two make the first combo ("COMBO x1").
        if (board && board->m_game.combo() >= 2)
            self->Unlock(1);
        if (lines >= 3)
            self->Unlock(2);
    }));
    m_subscriptions.push_back(e.scoreChanged.Subscribe([self](const ScoreStep& step) {
        // A score going from 900 to 12000 passes two thresholds in one step and unlocks indices 3
        // and 4.
        for (int i = 0; self && i < 3; ++i)
            if (step.to >= kScores[i])
                self->Unlock(3 + i);
    }));
}

void AchievementReporter::Unlock(int index) {
    if (index < 0 || index >= 6 || m_sent[index])
        return;
    GameCenterManager* gc = GameCenterManager::Existing();
    if (!gc || !GameCenterManager::IsSignedIn())
        return;  // tried again at the next occasion once signed in
    // Set only after the sign-in check, so a refused unlock stays open for a later event.
    m_sent[index] = true;
    gc->ProgressAchievement(Define::Get().AchieveMilestone[size_t(index)]);
}

}  // namespace lb
