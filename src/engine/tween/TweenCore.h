#pragma once
// TweenCore: the shared state behind Tween handles and the playback every tween kind shares.
// Engine-internal; game code uses Tween, Sequence and the Tweens functions.

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace lb::detail {

/// One tween's settings and progress. Subclasses capture their start values in Begin and
/// write the value for an eased ratio in ApplyAt; GoTo does delays, loops and callbacks.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    /// Moves playback to `position` seconds after the tween was started (delay included).
    void GoTo(double position);
    /// Jumps to the end (the end of the current pass for endless loops), fires OnComplete and
    /// kills the tween. A tween whose target is gone is only killed. Asked from the tween's own
    /// callbacks, it happens when they return.
    void ForceComplete();
    /// Advances a top-level tween by one frame of the manager.
    void Tick(float deltaTime, float unscaledDeltaTime, double gameNow, double realNow);

    /// Seconds of one pass (a sequence's timeline length).
    virtual double PassDuration() const { return duration; }
    /// Delay plus every pass; negative for endless loops.
    double FullDuration() const;
    /// True while not completed and not killed.
    bool active() const { return !killed && !complete; }
    /// False once a tween that had a target has lost it.
    bool TargetAlive() const { return !hasTarget || target.get() != nullptr; }
    /// Kills (or completes) the nested tweens whose target is `t`; the count of them.
    virtual int KillNestedOf(const Object* /*t*/, bool /*complete*/) { return 0; }
    /// True when a nested tween is running on `t`.
    virtual bool NestedTweening(const Object* /*t*/) const { return false; }
    /// Back to the start value, keeping the captured start values, to play again (sequence loops).
    virtual void Rewind();
    /// Ends the tween without callbacks (a sequence also ends its nested tweens).
    virtual void MarkKilled() { killed = true; }

    // Settings.
    float delay = 0;
    float duration = 0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    std::function<void()> onStart, onUpdate, onComplete;
    Ref<Object> target;
    bool hasTarget = false;

    // Progress.
    double elapsed = 0;
    double createdGame = 0, createdReal = 0;  // clocks when made, for its first frame
    bool seen = false;                        // the manager has updated it at least once
    bool started = false;                     // the delay is over and the start values are taken
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool nested = false;             // driven by a sequence, not by the manager
    bool busy = false;               // inside GoTo (its callbacks may run)
    bool completeRequested = false;  // ForceComplete asked while busy

protected:
    /// The body of GoTo.
    void Play(double position);
    /// Takes the start values (called when the delay is over).
    virtual void Begin() {}
    /// Writes the value for eased ratio `eased` in pass `loop` (0 based).
    virtual void ApplyAt(float eased, int loop) = 0;
    /// Runs a callback, logging what it throws.
    static void Fire(const std::function<void()>& fn);
};

}  // namespace lb::detail
