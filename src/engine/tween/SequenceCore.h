#pragma once
// SequenceCore: a timeline of nested tweens and callbacks played as one tween.
// Engine-internal; game code uses Sequence.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace lb::detail {

/// Nested tweens and callbacks at times on a timeline. The sequence drives its tweens by
/// position, in order of their start times, so a tween appended after another takes its start
/// values from where the other ended even when one frame crosses both.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    /// Places `tween` at `at` seconds; false (and logged) when it cannot be nested.
    bool Add(double at, const std::shared_ptr<TweenCore>& tween);
    /// Places a callback at `at` seconds.
    void AddCallback(double at, std::function<void()> callback);
    /// Moves everything later by `seconds`.
    void Prepend(double seconds);
    /// Makes the timeline at least `seconds` long.
    void Extend(double seconds);
    /// Refuses changes once the sequence has run (logged).
    bool Editable() const;

    double length() const { return m_length; }
    double lastStart() const { return m_lastStart; }

    double PassDuration() const override { return m_length; }
    int KillNestedOf(const Object* t, bool complete) override;
    bool NestedTweening(const Object* t) const override;
    void Rewind() override;
    void MarkKilled() override;

protected:
    void Begin() override;
    void ApplyAt(float eased, int loop) override;

private:
    struct Entry {
        double start;
        std::shared_ptr<TweenCore> tween;  // or, when null, a callback
        std::function<void()> callback;
    };
    /// Plays the timeline from `from` to `to` (backwards when `to` is earlier).
    void Drive(double from, double to);
    void RewindChildren();

    std::vector<Entry> m_entries;  // sorted by start when the sequence starts
    double m_length = 0;
    double m_lastStart = 0;
    double m_pos = -1;  // timeline position last driven to; -1 before the first
    int m_lastLoop = -1;
};

}  // namespace lb::detail
