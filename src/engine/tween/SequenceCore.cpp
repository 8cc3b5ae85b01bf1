/*
 * Plays nested tweens and callbacks from a single timeline position. Edits collect entries and
 * extend the length until the sequence runs; Begin then sorts the entries. ApplyAt turns the eased
 * ratio into a position and drives the entries there from the last one, closing the old pass first
 * when the loop number changes. Kills and rewinds are passed down to the nested tweens.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace lb::detail {

namespace {
constexpr double kEps = 1e-6;
}

bool SequenceCore::Editable() const {
    if (seen || started || !active()) {
        Log::Error("Sequence already running: it cannot be changed");
        return false;
    }
    return true;
}

bool SequenceCore::Add(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || !Editable())
        return false;
    // A tween can have one driver only, and a sequence nested in itself would recurse without end.
    if (tween.get() == this || tween->nested || tween->seen || tween->started || !tween->active()) {
        Log::Error("Sequence refused a tween that already runs or is nested elsewhere");
        return false;
    }
    // A negative duration stands for endless, which would leave the timeline without a usable
    // length.
    if (tween->FullDuration() < 0) {
        Log::Warning("Sequence: a nested tween cannot loop endlessly; it runs once");
        tween->loops = 1;
    }
    tween->nested = true;
    m_entries.push_back({std::max(0.0, at), tween, nullptr});
    m_lastStart = std::max(0.0, at);
    // The length only grows: a 1 s tween inserted at 0.5 s leaves a 3 s timeline at 3 s.
    m_length = std::max(m_length, m_lastStart + tween->FullDuration());
    return true;
}

void SequenceCore::AddCallback(double at, std::function<void()> callback) {
    if (!Editable())
        return;
    at = std::max(0.0, at);
    m_entries.push_back({at, nullptr, std::move(callback)});
    m_length = std::max(m_length, at);
}

void SequenceCore::Prepend(double seconds) {
    if (!Editable() || seconds <= 0)
        return;
    for (Entry& e : m_entries)
        e.start += seconds;
    m_lastStart += seconds;
    m_length += seconds;
}

void SequenceCore::Extend(double seconds) {
    if (Editable())
        m_length = std::max(m_length, seconds);
}

// Drive stops at the first entry that is too late, so it needs this order. The stable sort keeps
// entries with equal times in the order they were added.
void SequenceCore::Begin() {
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.start < b.start; });
}

void SequenceCore::ApplyAt(float eased, int loop) {
    // Back and Elastic easing can leave 0..1, so the position is held inside the timeline.
    const double pos = std::clamp(double(eased) * m_length, 0.0, m_length);
    if (loop != m_lastLoop) {
        if (m_lastLoop >= 0) {
            // Finish the pass this frame leaves, then start the next one.
            const bool wasBackward = loopType == LoopType::Yoyo && m_lastLoop % 2 == 1;
            // In a 2 s timeline going from 1.8 s to 0.2 s of the next pass, this plays the last
            // 0.2 s, so callbacks there still run.
            Drive(m_pos, wasBackward ? 0 : m_length);
            // A callback run by Drive may have killed the sequence.
            if (killed)
                return;
            if (loopType != LoopType::Yoyo) {
                RewindChildren();
                // With -1 instead of 0, callbacks at time 0 fire again in the new pass.
                m_pos = -1;
            }
        }
        m_lastLoop = loop;
    }
    Drive(m_pos, pos);
    m_pos = pos;
}

void SequenceCore::Drive(double from, double to) {
    if (to >= from) {
        for (size_t i = 0; i < m_entries.size() && !killed; ++i) {
            Entry& e = m_entries[i];
            if (e.start > to + kEps)
                break;
            if (!e.tween) {
                // Excludes the old position, so a callback runs once: from 1 s to 1.5 s, one at
                // 1.2 s fires and one at 1 s does not.
                if (e.start > from + kEps)
                    Fire(e.callback);
            } else if (e.tween->active()) {
                e.tween->GoTo(to - e.start);
            }
        }
        return;
    }
    // Backwards (yoyo passes): undo the later tweens first; callbacks do not run.
    for (size_t i = m_entries.size(); i-- > 0 && !killed;) {
        Entry& e = m_entries[i];
        if (!e.tween || !e.tween->started || e.tween->killed)
            continue;
        // A 1 s tween starting at 1 s is left alone at position 2.5 s; at 1.4 s it is moved to 0.4
        // s.
        if (to - e.start >= e.tween->FullDuration() - kEps)
            continue;  // still at its end
        e.tween->complete = false;
        e.tween->GoTo(std::max(0.0, to - e.start));
    }
}

// Goes from last to first, as the backward drive does, and skips tweens that never started.
void SequenceCore::RewindChildren() {
    for (size_t i = m_entries.size(); i-- > 0 && !killed;) {
        Entry& e = m_entries[i];
        if (e.tween && e.tween->started && !e.tween->killed)
            e.tween->Rewind();
    }
}

// Returns to the state before the first drive, so a sequence nested in a looping one replays in
// full.
void SequenceCore::Rewind() {
    RewindChildren();
    m_pos = -1;
    m_lastLoop = -1;
    complete = false;
}

void SequenceCore::MarkKilled() {
    killed = true;
    for (Entry& e : m_entries)
        if (e.tween)
            e.tween->MarkKilled();
}

// A matching tween counts as one and is not searched further; the others are searched inside, so a
// nested sequence may lose only some of its tweens.
int SequenceCore::KillNestedOf(const Object* t, bool completeThem) {
    int count = 0;
    for (Entry& e : m_entries) {
        if (!e.tween || !e.tween->active())
            continue;
        if (e.tween->hasTarget && e.tween->target.get() == t) {
            if (completeThem)
                e.tween->ForceComplete();
            else
                e.tween->MarkKilled();
            ++count;
        } else {
            count += e.tween->KillNestedOf(t, completeThem);
        }
    }
    return count;
}

bool SequenceCore::NestedTweening(const Object* t) const {
    for (const Entry& e : m_entries) {
        if (!e.tween || !e.tween->active())
            continue;
        if (e.tween->hasTarget && e.tween->target.get() == t)
            return true;
        if (e.tween->NestedTweening(t))
            return true;
    }
    return false;
}

}  // namespace lb::detail
