#pragma once
// Sequence: tweens, intervals and callbacks laid out on one timeline and played as one tween.

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace lb {

namespace detail {
class SequenceCore;
}

/// A timeline of nested tweens and callbacks. Nested tweens are driven by the sequence (not by
/// the manager); configure each before adding it, and build the sequence in the frame it is
/// made: once it has run it refuses changes. Its easing (default Linear) maps its timeline.
/// Loops replay the timeline (Incremental replays like Restart; Yoyo plays it back, without
/// callbacks on the way back).
class Sequence : public Tween {
public:
    /// An empty handle; use Create or Tweens::NewSequence for a running sequence.
    Sequence() = default;
    /// A new, empty, running sequence.
    static Sequence Create();

    /// Adds `tween` at the end of the timeline.
    Sequence& Append(const Tween& tween);
    /// Adds `tween` at the start time of the tween added last.
    Sequence& Join(const Tween& tween);
    /// Adds `tween` at `seconds` from the start.
    Sequence& Insert(float seconds, const Tween& tween);
    /// Adds a wait at the end.
    Sequence& AppendInterval(float seconds);
    /// Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    /// Adds a callback at the end.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Adds a callback at `seconds` from the start.
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

    /// The Tween settings, returning the sequence for chaining.
    Sequence& SetDelay(float s) { return Chain(Tween::SetDelay(s)); }
    Sequence& SetEase(Ease e) { return Chain(Tween::SetEase(e)); }
    Sequence& SetLoops(int n, LoopType t = LoopType::Restart) {
        return Chain(Tween::SetLoops(n, t));
    }
    Sequence& SetUpdate(bool unscaledTime) { return Chain(Tween::SetUpdate(unscaledTime)); }
    Sequence& SetTarget(Object* t) { return Chain(Tween::SetTarget(t)); }
    Sequence& OnStart(std::function<void()> f) { return Chain(Tween::OnStart(std::move(f))); }
    Sequence& OnUpdate(std::function<void()> f) { return Chain(Tween::OnUpdate(std::move(f))); }
    Sequence& OnComplete(std::function<void()> f) { return Chain(Tween::OnComplete(std::move(f))); }

private:
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);
    Sequence& Chain(Tween&) { return *this; }
    detail::SequenceCore* seq() const;
};

}  // namespace lb
