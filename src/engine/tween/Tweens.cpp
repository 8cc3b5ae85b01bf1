/*
 * Builds the tween cores behind the shortcuts and hands them to the engine's manager. Each value
 * shortcut pairs a getter and a setter for one property, and Value, PunchOf or ShakeOf refuses a
 * null target, wraps the pair in a core and passes it to Launch. Nothing is read or written at
 * that moment: the core takes its start value when its delay is over, during a manager update.
 * Launch and the queries go through Engine::Get(), so they need a running engine.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/device/RandomSource.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace lb::Tweens {

namespace {
template <class T>
using Access = detail::Accessor<T>;

bool Check(const Object* t) {
    if (t)
        return true;
    Log::Error("Tween refused: the target is null");
    return false;
}

// The accessor arrives already built, even for a null t; that works because its lambdas only store
// the pointer and are not called before the check. Callers that pass the accessor as a braced list
// must name T, since it can't be deduced from braces.
template <class T>
Tween Value(Object* t, Access<T> access, T end, float duration, bool shortestAngle = false) {
    if (!Check(t))
        return {};
    return Launch(
        std::make_shared<detail::ValueTween<T>>(std::move(access), end, duration, shortestAngle),
        t);
}

template <class T>
Tween PunchOf(Transform* t, Access<T> access, T punch, float duration, int vibrato,
              float elasticity) {
    if (!Check(t))
        return {};
    return Launch(std::make_shared<detail::PunchTween<T>>(std::move(access), punch, duration,
                                                          vibrato, elasticity),
                  t);
}

template <class T>
Tween ShakeOf(Transform* t, Access<T> access, Vec3 strength, float duration, int vibrato) {
    if (!Check(t))
        return {};
    // Drawn after the null check, so a refused shake does not advance the engine's random
    // sequence.
    const uint64_t seed = Engine::Get().random().generator()();
    return Launch(std::make_shared<detail::ShakeTween<T>>(std::move(access), strength, duration,
                                                          vibrato, seed),
                  t);
}

// The lambdas hold a bare pointer, so the same object must also be the tween's target: Play checks
// that the target is alive before it lets Begin or ApplyAt use them.
Access<Vec3> WorldPos(Transform* t) {
    return {[t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }};
}
Access<Vec3> LocalPos(Transform* t) {
    return {[t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }};
}
Access<Vec2> Anchored(RectTransform* t) {
    return {[t] { return t->anchoredPosition(); }, [t](Vec2 v) { t->SetAnchoredPosition(v); }};
}
Access<Vec3> LocalScale(Transform* t) {
    return {[t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }};
}
Access<Vec3> LocalEuler(Transform* t) {
    return {[t] { return t->localEulerAngles(); }, [t](Vec3 v) { t->SetLocalEulerAngles(v); }};
}
// One axis of a vector value: read from `whole`, written back with the other axes kept.
template <class V>
Access<float> Axis(Access<V> whole, float V::*axis) {
    return {[get = whole.get, axis] { return get().*axis; },
            [whole, axis](float v) {
                // The whole value is read again at each write, not kept from the start, so changes
                // made to the other axes meanwhile survive. MoveX and MoveY can therefore run on
                // one transform together: with the position at {3, 5, 0}, an x write of 4 gives
                // {4, 5, 0}.
                V value = whole.get();
                value.*axis = v;
                whole.set(value);
            }};
}
}  // namespace

// Without a target, hasTarget stays false and TargetAlive holds throughout, so the tween runs
// until it ends or is killed. The manager and the returned handle share one core, and adding it
// runs no tick, so settings made through the handle straight away are in place before its first
// update.
Tween Launch(std::shared_ptr<detail::TweenCore> core, Object* target) {
    if (target) {
        core->target = Ref<Object>(target);
        core->hasTarget = true;
    }
    Engine::Get().tweens().Add(core);
    return Tween(std::move(core));
}

Tween Move(Transform* t, Vec3 end, float duration) {
    return Value(t, WorldPos(t), end, duration);
}

Tween MoveX(Transform* t, float end, float duration) {
    return Value(t, Axis(WorldPos(t), &Vec3::x), end, duration);
}

Tween MoveY(Transform* t, float end, float duration) {
    return Value(t, Axis(WorldPos(t), &Vec3::y), end, duration);
}

Tween LocalMove(Transform* t, Vec3 end, float duration) {
    return Value(t, LocalPos(t), end, duration);
}

Tween LocalMoveX(Transform* t, float end, float duration) {
    return Value(t, Axis(LocalPos(t), &Vec3::x), end, duration);
}

Tween LocalMoveY(Transform* t, float end, float duration) {
    return Value(t, Axis(LocalPos(t), &Vec3::y), end, duration);
}

Tween AnchorPos(RectTransform* t, Vec2 end, float duration) {
    return Value(t, Anchored(t), end, duration);
}

Tween AnchorPosX(RectTransform* t, float end, float duration) {
    return Value(t, Axis(Anchored(t), &Vec2::x), end, duration);
}

Tween AnchorPosY(RectTransform* t, float end, float duration) {
    return Value(t, Axis(Anchored(t), &Vec2::y), end, duration);
}

Tween Rotate(Transform* t, float zDegrees, float duration) {
    // The final true asks for the shortest way round. From 350 to 10 the difference of -340 wraps
    // to 20, so the tween runs from 350 up to 370 and the setter receives angles above 360. A
    // relative tween skips the wrap.
    return Value<float>(t, {[t] { return t->rotationZ(); }, [t](float v) { t->SetRotationZ(v); }},
                        zDegrees, duration, true);
}

Tween Rotate(Transform* t, Vec3 euler, float duration) {
    return Value<Vec3>(t,
                       {[t] {
                            const Vec3 e = t->localEulerAngles();
                            // Mixed on purpose: x and y are local angles while z is the world one,
                            // and the setter below has to split them the same way.
                            return Vec3{e.x, e.y, t->rotationZ()};
                        },
                        [t](Vec3 v) {
                            const Vec3 e = t->localEulerAngles();
                            // The current local z is passed through unchanged here; the world z is
                            // written afterwards so that this call can't overwrite it.
                            t->SetLocalEulerAngles({v.x, v.y, e.z});
                            t->SetRotationZ(v.z);
                        }},
                       euler, duration, true);
}

Tween LocalRotate(Transform* t, Vec3 euler, float duration) {
    // Each axis is wrapped on its own, so x, y and z may turn in different directions.
    return Value(t, LocalEuler(t), euler, duration, true);
}

Tween Scale(Transform* t, Vec3 end, float duration) {
    return Value(t, LocalScale(t), end, duration);
}

Tween Scale(Transform* t, float end, float duration) {
    return Scale(t, Vec3{end, end, end}, duration);
}

Tween ScaleX(Transform* t, float end, float duration) {
    return Value(t, Axis(LocalScale(t), &Vec3::x), end, duration);
}

Tween ScaleY(Transform* t, float end, float duration) {
    return Value(t, Axis(LocalScale(t), &Vec3::y), end, duration);
}

Tween Fade(Graphic* g, float alpha, float duration) {
    return Value<float>(g, {[g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }}, alpha,
                        duration);
}

Tween ColorTo(Graphic* g, Color end, float duration) {
    // Drives all four channels, so end must carry the wanted alpha too; give it the graphic's
    // present alpha to leave that unchanged.
    return Value<Color>(g, {[g] { return g->color(); }, [g](Color c) { g->SetColor(c); }}, end,
                        duration);
}

Tween Fade(CanvasGroup* g, float alpha, float duration) {
    return Value<float>(g, {[g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }}, alpha,
                        duration);
}

Tween PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    // With 0.5 seconds and vibrato 10 there are 5 swings. At elasticity 1, a punch of 10 on an
    // axis passes through +10, -8, +6 and -4 before it comes back to the start.
    return PunchOf(t, LocalPos(t), punch, duration, vibrato, elasticity);
}

Tween PunchAnchorPos(RectTransform* t, Vec2 punch, float duration, int vibrato, float elasticity) {
    return PunchOf(t, Anchored(t), punch, duration, vibrato, elasticity);
}

Tween PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    // The base is the scale found when the punch begins, so one begun while another tween is
    // moving the scale ends on that in-between value.
    return PunchOf(t, LocalScale(t), punch, duration, vibrato, elasticity);
}

Tween PunchRotation(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return PunchOf(t, LocalEuler(t), punch, duration, vibrato, elasticity);
}

Tween ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato) {
    // The z of strength has no effect, since ShakeTween offsets x and y only.
    return ShakeOf(t, LocalPos(t), strength, duration, vibrato);
}

Tween ShakePosition(Transform* t, float duration, float strength, int vibrato) {
    return ShakePosition(t, duration, Vec3{strength, strength, 0}, vibrato);
}

Tween ShakeAnchorPos(RectTransform* t, float duration, Vec2 strength, int vibrato) {
    return ShakeOf(t, Anchored(t), Vec3{strength.x, strength.y, 0}, duration, vibrato);
}

Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    // The duration stays 0, so the first tick that reaches the delay also finishes the tween and
    // runs the callback. A negative wait is clamped to 0 and falls due at the first update.
    auto core = std::make_shared<detail::TimerTween>(std::move(callback));
    core->delay = std::max(0.0f, seconds);
    core->unscaled = ignoreTimeScale;
    // With no target, KillTweensOf can't reach this call, and it still runs after objects its
    // callback captured are destroyed; it has to be stopped through the returned handle.
    return Launch(std::move(core), nullptr);
}

Sequence NewSequence() {
    return Sequence::Create();
}

int KillTweensOf(const Object* target, bool complete) {
    return Engine::Get().tweens().KillTweensOf(target, complete);
}

bool IsTweening(const Object* target) {
    return Engine::Get().tweens().IsTweening(target);
}

int ActiveCount() {
    // Paused tweens are included, while those whose target is gone are not.
    return int(Engine::Get().tweens().count());
}

}  // namespace lb::Tweens
