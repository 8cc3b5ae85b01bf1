#pragma once
// Tweener: starts one tween configured in the scene on its own object.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "game/app/TweenType.h"

namespace lb {

/// At its first run, tweens its object's property `m_tweenType` to (or, relative, by)
/// `m_value`. Its tweens end with the object.
class Tweener : public Component {
public:
    TweenType m_tweenType = TweenType::Posion;
    Ease m_easeType = Ease::OutQuad;
    /// The end value, or the change when relative.
    Vec3 m_value;
    /// Repeat forever with `m_loopType`.
    bool m_isLoop = false;
    bool m_isRelative = false;
    /// One pass, in seconds.
    float m_duration = 1;
    /// Wait before the first pass, in seconds.
    float m_delay = 0;
    LoopType m_loopType = LoopType::Restart;

    /// Starts the tween.
    void Start() override;
    /// Kills the object's tweens.
    void OnDestroy() override;

private:
    void Destroy();
};

}  // namespace lb
