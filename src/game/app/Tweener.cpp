/*
 * Builds one tween from the scene's settings when the component starts, and kills it by its target
 * when the object goes. No handle to the tween is kept, so later changes to the fields do not
 * reach it.
 */
#include "game/app/Tweener.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace lb {

void Tweener::Start() {
    Transform* t = transform();
    // Stays empty when an anchored move is asked of an object without a UI rectangle; nothing is
    // started then.
    std::optional<Tween> tween;
    switch (m_tweenType) {
        case TweenType::Posion:
            tween = Tweens::Move(t, m_value, m_duration);
            break;
        case TweenType::LocalPosion:
            tween = Tweens::LocalMove(t, m_value, m_duration);
            break;
        case TweenType::AnchoredPosition:
            if (RectTransform* rect = rectTransform())
                tween = Tweens::AnchorPos(rect, m_value.xy(), m_duration);
            break;
        case TweenType::Rotation:
            tween = Tweens::Rotate(t, m_value, m_duration);
            break;
        case TweenType::LocalRotation:
            tween = Tweens::LocalRotate(t, m_value, m_duration);
            break;
        // Both scale types give the same tween.
        case TweenType::Scale:
        case TweenType::LocalScale:
            tween = Tweens::Scale(t, m_value, m_duration);
            break;
    }
    if (!tween)
        return;
    if (m_isRelative)
        tween->SetRelative();
    tween->SetEase(m_easeType).SetDelay(m_delay);
    if (m_isLoop)
        tween->SetLoops(-1, m_loopType);
}

void Tweener::OnDestroy() {
    Destroy();
}

void Tweener::Destroy() {
    // Killing by target also ends tweens that other code started on this transform.
    Tweens::KillTweensOf(transform());
}

}  // namespace lb
