#pragma once
// Tween: a handle to a running tween, with the fluent settings game code chains on it.

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace lb {

class Object;

namespace detail {
class TweenCore;
}

/// A handle to a tween (or, through Sequence, a sequence). Handles share the tween's state and
/// stay safe to use after it ended: setters then do nothing and queries report it inactive.
/// An empty handle (a tween that could not be made) accepts every call and does nothing.
/// Settings take effect when the tween starts; set them in the frame the tween is made.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : m_core(std::move(core)) {}

    /// Waits `seconds` before starting; the start values are taken when the wait ends.
    Tween& SetDelay(float seconds);
    /// The easing curve (default: OutQuad).
    Tween& SetEase(Ease ease);
    /// Runs `loops` passes (-1: endless) repeating as `type` says.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end value is added to the start value instead of replacing it.
    Tween& SetRelative(bool relative = true);
    /// With true the tween runs on real time, unaffected by the time scale.
    Tween& SetUpdate(bool unscaledTime);
    /// Ties the tween to `target`: it ends, silently, when the target is destroyed, and
    /// KillTweensOf(target) reaches it. Shortcuts set their transform as target.
    Tween& SetTarget(Object* target);
    /// Called once, when the delay is over and the start values are taken.
    Tween& OnStart(std::function<void()> callback);
    /// Called in every frame in which the tween wrote its value.
    Tween& OnUpdate(std::function<void()> callback);
    /// Called once, in the frame the tween reaches its end (or by Complete / Kill(true)).
    /// Never called when the tween is killed without completing or its target is destroyed.
    Tween& OnComplete(std::function<void()> callback);

    /// Stops the tween where it is; with `complete` it first jumps to its end and completes.
    void Kill(bool complete = false);
    /// Jumps to the end value, calls OnComplete and ends the tween (endless loops end with
    /// their current pass).
    void Complete() { Kill(true); }
    /// Pauses or resumes the tween's clock.
    void Pause();
    void Play();

    /// True until the tween completes or is killed.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// True once the delay is over.
    bool IsStarted() const;
    /// The tween's target while it exists, else null.
    Object* target() const;
    /// Seconds of one pass.
    float duration() const;
    /// Seconds since the tween started, its delay included.
    float elapsed() const;
    /// True when this handle refers to a tween.
    explicit operator bool() const { return m_core != nullptr; }
    /// The shared state (engine use).
    const std::shared_ptr<detail::TweenCore>& core() const { return m_core; }

protected:
    std::shared_ptr<detail::TweenCore> m_core;
};

}  // namespace lb
