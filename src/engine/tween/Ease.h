#pragma once
// Ease: the easing curves tweens map their progress through.

namespace lb {

/// Easing curves; each maps progress 0..1 to an eased ratio with f(0) = 0 and f(1) = 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The easing of a tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased ratio of `ease` at progress `t` (clamped to 0..1); exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

}  // namespace lb
