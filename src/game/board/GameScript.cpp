/*
 * Shows the score, the combo and the game-over flow of a board, while the score rules stay in the
 * Game held by the GameManager. Points enter through SetScore, the game answers with a ScoreStep,
 * and ShowScore plays that step on the labels and emits it to the board's events. At game over,
 * ShowGameOver decides whether a review prompt comes first; either way OpenGameOverPopup shows the
 * result and discards the saved board.
 */
#include "game/board/GameScript.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/board/Game.h"
#include "game/board/GameManager.h"
#include "game/board/PopupCombo.h"
#include "game/corelib/KWAnimation.h"
#include "game/corelib/SceneInstance.h"
#include "game/data/Static.h"
#include "game/data/StoredKeys.h"
#include "game/services/config/ConfigManager.h"
#include "sdk/Sdk.h"
#include "sdk/analytics/Analytics.h"

namespace lb {

namespace {
constexpr float kCountSeconds = 0.5f;

// The event is dropped silently when no Sdk exists.
void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    if (Sdk* sdk = Sdk::Find())
        sdk->analytics().LogEvent(name, parameter, value);
}

/// The device identifier with every "-" removed, lower-cased.
std::string DeviceIdForEvents() {
    // "AB-12" becomes "ab12". The cast to unsigned char matters because std::tolower is undefined
    // for negative char values.
    std::string out;
    for (char c : SystemInfo::deviceUniqueIdentifier())
        if (c != '-')
            out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

// A missing label is ignored; without the animation helper the final number appears at once.
void CountUp(Text* text, int from, int to) {
    if (!text)
        return;
    if (KWAnimation* anim = KWAnimation::Instance())
        anim->AnimateNumberUGUI(text, from, to, kCountSeconds, "");
    else
        text->SetText(std::to_string(to));
}
}  // namespace

GameScript* GameScript::Instance() {
    return RequireInstance(_instance, "GameScript: the scene has no game script");
}

// The pointer leads into the manager's own member, so it must not be kept beyond the manager's
// life.
Game* GameScript::game() const {
    GameManager* gm = m_gameManager.get();
    return gm ? &gm->m_game : nullptr;
}

// The first script to wake keeps the registration; a later one leaves it alone, and OnDestroy
// clears it only for its holder.
void GameScript::Awake() {
    if (!_instance)
        _instance = this;
    if (KWAnimation* anim = KWAnimation::Instance())
        anim->Init();
}

void GameScript::Start() {
    Static::s_playTime() = Static::NowTime();
}

void GameScript::OnDestroy() {
    if (_instance.get() == this)
        _instance.reset();
}

void GameScript::ResetData() {
    m_score = 0;
    if (m_textScore)
        m_textScore->SetText("0");
    m_useCountHammer = m_useCountLineH = m_useCountLineV = m_useCountContinue = 0;
    m_isGameOver = false;
}

// Hands the amount to the game as points to add, not as a new total; without a manager nothing
// happens.
void GameScript::SetScore(int score) {
    if (Game* g = game())
        ShowScore(g->AddScore(score));
}

void GameScript::ShowScore(const ScoreStep& step) {
    CountUp(m_textScore.get(), step.from, step.to);
    m_isBestScore = step.newBest;
    // The best label counts over the same range as the score, so both end on step.to.
    if (step.newBest)
        CountUp(m_textBestScore.get(), step.from, step.to);
    if (GameManager* gm = m_gameManager.get())
        gm->m_events.scoreChanged.Emit(step);
}

void GameScript::ShowComboPop(int combo, int score) {
    GameObject* container = m_popupCombo.get();
    if (!container)
        return;
    // A popup still active from an earlier combo is switched off first, since activating it again
    // would otherwise change nothing.
    if (container->activeSelf())
        container->SetActive(false);
    container->SetActive(true);
    if (container->transform()->childCount() > 0)
        if (auto* popup =
                container->transform()->GetChild(0)->gameObject()->GetComponent<PopupCombo>())
            popup->SetCombo(combo, score);
}

void GameScript::OpenGameOverPopup() {
    if (GameObject* container = m_popupGameOver.get()) {
        container->SetActive(true);
        if (m_onGameOverPopup)
            m_onGameOverPopup(m_bestScore, m_score, m_isBestScore);
    }
    // Runs even without a popup container, so a finished game's save is removed regardless.
    Static::RemoveMapData();
}

void GameScript::ShowGameOver() {
    ConfigManager* config = ConfigManager::Instance();
    const int reviewId = config ? config->REVIEW_POPUP_ID : 1;
    const int playCountLimit = config ? config->REVIEW_POPUP_PLAY_COUNT : 1;
    const int reviewed = Prefs::GetInt(StoredKeys::IsReivew, 0);
    if (reviewed != reviewId) {
        // With no stored count the default is one below the limit: for a limit of 3, the first
        // game over reads 2 and stores 3, and the next one prompts. After that reset to 0, three
        // game overs only count and the fourth prompts.
        const int count = Prefs::GetInt(StoredKeys::PlayCount, playCountLimit - 1);
        if (count < playCountLimit) {
            Prefs::SetInt(StoredKeys::PlayCount, count + 1);
        } else {
            Prefs::SetInt(StoredKeys::PlayCount, 0);
            if (GameObject* review = m_popupReview.get()) {
                review->SetActive(true);
                // The callback may run after this script is gone, hence the Ref tested inside it.
                Ref<GameScript> self(this);
                // The review popup opens the game-over popup when it closes; without one the
                // path goes on here, stored settings first.
                if (m_onReviewPopup && m_onReviewPopup([self] {
                        if (self)
                            self->OpenGameOverPopup();
                    }))
                    return;
            }
        }
        Prefs::Save();
    }
    OpenGameOverPopup();
}

void GameScript::OnUseContinueGame() {
    if (GameManager* gm = m_gameManager.get())
        gm->ContinueGame();
    LogEvent("UseItem", "ContinueGame", DeviceIdForEvents());
}

}  // namespace lb
