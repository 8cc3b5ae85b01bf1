/*
 * Fills the popup's texts and hides its container once, timed from Start.
 */
#include "game/board/PopupCombo.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/corelib/KWAnimation.h"

namespace lb {

void PopupCombo::Start() {
    RectTransform* rt = rectTransform();
    GameObject* parent = gameObject()->parent();
    if (!rt || !parent)
        return;
    Ref<GameObject> ref(parent);
    // The zero-length tween serves as a timer: after its 1 s delay it sets the position to (0, 0),
    // and its completion hides the parent.
    Tweens::AnchorPos(rt, {0, 0}, 0).SetDelay(1.0f).OnComplete([ref] {
        if (ref)
            ref->SetActive(false);
    });
}

void PopupCombo::SetCombo(int combo, int score) {
    if (m_textCombo)
        m_textCombo->SetText(std::to_string(combo));
    if (m_textScore)
        m_textScore->SetText("+" + KWAnimation::FormatNumber(score, "N0"));
}

}  // namespace lb
