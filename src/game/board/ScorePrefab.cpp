/*
 * Writes a score gain into a label and, from the label's Start, sets a timer that hides the parent
 * object instead of the label itself.
 */
#include "game/board/ScorePrefab.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/corelib/KWAnimation.h"

namespace lb {

void ScorePrefab::Start() {
    GameObject* parent = gameObject()->parent();
    if (!parent)
        return;
    // The parent may be destroyed before the timer fires, so the callback checks this reference
    // first.
    Ref<GameObject> ref(parent);
    Tweens::DelayedCall(m_delayTime, [ref] {
        if (ref)
            ref->SetActive(false);
    });
}

void ScorePrefab::SetScore(int score) {
    if (m_textScore)
        m_textScore->SetText("+" + KWAnimation::FormatNumber(score, "N0"));
}

}  // namespace lb
