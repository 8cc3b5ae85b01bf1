/*
 * Ties board events to sound effects. Awake needs an existing board, subscribes one handler per
 * event and keeps the subscriptions; the effect player is looked up only when a sound is due.
 */
#include "game/app/audio/BoardSounds.h"

#include "game/app/audio/FxManager.h"
#include "game/board/GameManager.h"

namespace lb {

namespace {
constexpr float kFixFadeDelay = 0.1f;

// Takes a pointer to member so that the clip is read only once the player is known to exist.
void Play(std::shared_ptr<AudioClip> FxManager::*clip, float delay = 0) {
    if (FxManager* fx = FxManager::Instance())
        fx->PlayFx(fx->*clip, 1, delay);
}
}  // namespace

void BoardSounds::Awake() {
    GameManager* gm = GameManager::Existing();
    if (!gm)
        return;
    BoardEvents& e = gm->m_events;
    m_subscriptions.push_back(e.pieceLifted.Subscribe([] { Play(&FxManager::m_pickBlock); }));
    m_subscriptions.push_back(e.pieceReturned.Subscribe([] { Play(&FxManager::m_clickCancel); }));
    Ref<GameManager> board(gm);
    // Clearing 2 lines starts the break clip and the fix sound with the same 0.1 delay; 0 lines
    // gives the fix sound alone. If the board is gone, the combo counts as 1.
    m_subscriptions.push_back(e.piecePlaced.Subscribe([board](int lines) {
        if (lines > 0)
            if (FxManager* fx = FxManager::Instance())
                fx->PlayFx(fx->BreakClip(lines, board ? board->m_game.combo() : 1), 1,
                           kFixFadeDelay);
        Play(&FxManager::m_blockFix, kFixFadeDelay);
    }));
    m_subscriptions.push_back(e.gameOver.Subscribe([] { Play(&FxManager::m_noPlace); }));
    m_subscriptions.push_back(e.restarted.Subscribe([] {
        // Only an effect player that already exists: a restart creates none.
        if (FxManager* fx = FxManager::Existing())
            fx->PlayFx(fx->m_click, 1, 0);
    }));
}

}  // namespace lb
