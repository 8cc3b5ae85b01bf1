#pragma once
// Tweens: the functions game code makes tweens with, and the queries and kills by target.
//
//   Tweens::AnchorPosY(rect, 200, 0.1f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tweens::NewSequence().Append(Tweens::Scale(t, 0.1f, 0.3f)).AppendCallback([] { ... });
//
// Shortcuts target the transform (or UI component) they change: they end, silently, when it is
// destroyed, and KillTweensOf(transform) reaches them. A tween whose target is destroyed never
// calls its OnComplete (nor any other callback) again. A null target gives an empty handle
// (logged).

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/math/Vec.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValues.h"

namespace lb {

class Object;
class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;

namespace Tweens {

/// Registers a tween core with the running engine's manager and returns its handle.
Tween Launch(std::shared_ptr<detail::TweenCore> core, Object* target);

/// Tweens any float, Vec2, Vec3 or Color from the getter's value (read when the tween starts)
/// to `end` over `duration` seconds, writing through the setter. With a target, the getter
/// and setter are only called while the target exists.
template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter>>>
requires Tweenable<T> && std::is_invocable_v<Setter, T> Tween To(Getter getter, Setter setter,
                                                                 std::type_identity_t<T> end,
                                                                 float duration,
                                                                 Object* target = nullptr) {
    auto core = std::make_shared<detail::ValueTween<T>>(
        detail::Accessor<T>{std::move(getter), std::move(setter)}, end, duration);
    return Launch(std::move(core), target);
}

/// Punches any float, Vec2 or Vec3 value (see PunchPosition).
template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter>>>
requires Tweenable<T> && std::is_invocable_v<Setter, T> Tween
Punch(Getter getter, Setter setter, std::type_identity_t<T> punch, float duration, int vibrato = 10,
      float elasticity = 1, Object* target = nullptr) {
    auto core = std::make_shared<detail::PunchTween<T>>(
        detail::Accessor<T>{std::move(getter), std::move(setter)}, punch, duration, vibrato,
        elasticity);
    return Launch(std::move(core), target);
}

/// World position.
Tween Move(Transform* t, Vec3 end, float duration);
Tween MoveX(Transform* t, float end, float duration);
Tween MoveY(Transform* t, float end, float duration);
/// Position relative to the parent.
Tween LocalMove(Transform* t, Vec3 end, float duration);
Tween LocalMoveX(Transform* t, float end, float duration);
Tween LocalMoveY(Transform* t, float end, float duration);
/// A RectTransform's anchored position (z untouched).
Tween AnchorPos(RectTransform* t, Vec2 end, float duration);
Tween AnchorPosX(RectTransform* t, float end, float duration);
Tween AnchorPosY(RectTransform* t, float end, float duration);
/// World rotation about z, in degrees, the shortest way round (relative: by that many degrees,
/// whole turns included).
Tween Rotate(Transform* t, float zDegrees, float duration);
/// World rotation as Euler angles: z as Rotate, x and y on the local angles.
Tween Rotate(Transform* t, Vec3 euler, float duration);
/// Local Euler angles, the shortest way round.
Tween LocalRotate(Transform* t, Vec3 euler, float duration);
/// Local scale, per axis or uniform.
Tween Scale(Transform* t, Vec3 end, float duration);
Tween Scale(Transform* t, float end, float duration);
Tween ScaleX(Transform* t, float end, float duration);
Tween ScaleY(Transform* t, float end, float duration);

/// A UI graphic's alpha, or its whole colour.
Tween Fade(Graphic* g, float alpha, float duration);
Tween ColorTo(Graphic* g, Color end, float duration);
/// A canvas group's alpha.
Tween Fade(CanvasGroup* g, float alpha, float duration);

/// Punches the local position by `punch`: swings (`vibrato` a second, at least two) alternately
/// towards the punch and, scaled by `elasticity` (0..1), past the start, shrinking to nothing;
/// ends exactly on the start.
Tween PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
/// Punches a RectTransform's anchored position.
Tween PunchAnchorPos(RectTransform* t, Vec2 punch, float duration, int vibrato = 10,
                     float elasticity = 1);
/// Punches the local scale.
Tween PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
/// Punches the local Euler angles (degrees).
Tween PunchRotation(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
/// Shakes the local position by random offsets up to `strength` (x and y), changing direction
/// `vibrato` times a second and fading out; ends exactly on the start. Seeded from the engine's
/// random.
Tween ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10);
Tween ShakePosition(Transform* t, float duration, float strength, int vibrato = 10);
/// Shakes a RectTransform's anchored position.
Tween ShakeAnchorPos(RectTransform* t, float duration, Vec2 strength, int vibrato = 10);

/// Calls `callback` after `seconds` of game time (real time with `ignoreTimeScale`).
Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);
/// A new, empty sequence.
Sequence NewSequence();

/// Kills the tweens whose target is `target` (the object itself, by identity), including those
/// nested in sequences; with `complete` they first jump to their end and complete. Returns how
/// many were ended.
int KillTweensOf(const Object* target, bool complete = false);
/// True while an active tween targets `target`.
bool IsTweening(const Object* target);
/// Active top-level tweens and sequences.
int ActiveCount();

}  // namespace Tweens
}  // namespace lb
