/*
 * Fills the two stage-end popups from the result that StageManager stored before activating them.
 * Each reads that result once in Start, after the common popup start, and turns it into texts. The
 * win popup then hides its stars and leaves a coroutine to bring them in one at a time with a
 * sound.
 */
#include "game/app/stages/StagePopups.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/audio/FxManager.h"
#include "game/app/stages/StageManager.h"
#include "game/app/stages/StageTexts.h"

namespace lb {

namespace {
// Three stars appear at about 0.35, 0.75 and 1.15 seconds. Growing takes less than the step, so
// one star has settled before the next begins.
constexpr float kFirstStarDelay = 0.35f;
constexpr float kStarStep = 0.4f;
constexpr float kStarGrowSeconds = 0.3f;

// Returns a copy; without a manager it is an empty result, which shows as stage 1 with zeros.
StageManager::Result LastResult() {
    const StageManager* sm = StageManager::Existing();
    return sm ? sm->m_result : StageManager::Result{};
}
}  // namespace

void PopupStageClear::Start() {
    PopupCommon::Start();
    const StageManager::Result r = LastResult();
    // Stages are numbered from 0 but shown from 1.
    if (m_textTitle)
        m_textTitle->SetText(StageWord(StageText::Stage, std::to_string(r.number + 1)));
    if (m_textMoves)
        m_textMoves->SetText(
            StageWord(StageText::Moves, std::to_string(r.moves), std::to_string(r.par)));
    for (auto& star : m_stars)
        if (star)
            star->gameObject()->SetActive(false);
    StartCoroutine(FillStars(r.stars));
}

Routine PopupStageClear::FillStars(int stars) {
    co_await WaitForSeconds{kFirstStarDelay};
    for (int i = 0; i < stars && size_t(i) < m_stars.size(); ++i) {
        // An unset star is skipped, yet its turn still counts, sounds and waits, so the rhythm
        // stays the same.
        if (Image* star = m_stars[size_t(i)].get()) {
            GameObject* go = star->gameObject();
            go->SetActive(true);
            go->transform()->SetLocalScale({0.2f, 0.2f, 1});
            Tweens::Scale(go->transform(), 1.0f, kStarGrowSeconds).SetEase(Ease::OutBack);
        }
        m_shownStars = i + 1;
        if (FxManager* fx = FxManager::Existing(); fx && m_starSound)
            fx->PlayFx(m_starSound, 1, 0);
        co_await WaitForSeconds{kStarStep};
    }
}

void PopupStageFail::Start() {
    PopupCommon::Start();
    const StageManager::Result r = LastResult();
    if (m_textTitle)
        m_textTitle->SetText(StageWord(StageText::Stage, std::to_string(r.number + 1)));
    if (m_textBlocks)
        m_textBlocks->SetText(StageWord(StageText::BlocksLeft) + "  " +
                              std::to_string(r.blocksLeft));
}

}  // namespace lb
