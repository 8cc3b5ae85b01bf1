/*
 * Steps coroutines through their waits: Start runs a new one up to its first wait, then the frame
 * and end-of-frame passes resume those whose wait is met. A routine awaiting another holds it as a
 * child, so each entry is a chain in which the innermost routine is the one resumed. Stopping only
 * marks an entry; Sweep destroys marked frames once m_depth shows that no pass is in progress,
 * because a coroutine must not be destroyed while it executes.
 */
#include "engine/routine/RoutineRunner.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace lb {

namespace detail {
long long CurrentFrame() {
    return Engine::Get().time().frameCount;
}
double CurrentGameTime() {
    return Engine::Get().time().time;
}
double CurrentRealTime() {
    return Engine::Get().time().unscaledTime;
}
}  // namespace detail

namespace {
enum class Phase { Start, Frame, EndOfFrame };

bool Ready(const detail::RoutinePromise& p, Phase phase) {
    // In this phase even a wait of None is not ready, which is why Drive marks routines EndOfFrame
    // when they must go on within the pass.
    if (phase == Phase::EndOfFrame)
        return p.wait == WaitKind::EndOfFrame;
    const auto& t = Engine::Get().time();
    switch (p.wait) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            // A wait begun in frame 7 fails in a pass of frame 7 and is met in frame 8.
            return phase == Phase::Frame && t.frameCount > p.frameStamp;
        case WaitKind::GameSeconds:
            return phase == Phase::Frame && t.time >= p.until;
        case WaitKind::RealSeconds:
            return phase == Phase::Frame && t.unscaledTime >= p.until;
        case WaitKind::Condition:
            // The predicate is tested last, so it is not called in the frame where the wait began.
            return phase == Phase::Frame && t.frameCount > p.frameStamp && p.condition &&
                   p.condition();
        case WaitKind::EndOfFrame:
        case WaitKind::Child:
            return false;
    }
    return false;
}

void LogFailure(const std::exception_ptr& error) {
    // Rethrowing is how the message inside an exception_ptr is reached.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        Log::Error(std::string("Routine failed: ") + ex.what());
    } catch (...) {
        Log::Error("Routine failed");
    }
}

// Resumes the innermost waiting routine of the chain rooted at `root` as long as it is ready;
// returns false when the root has ended. `stopped` is checked after every resume, because the
// routine may stop itself (or deactivate its owner) while it runs.
bool Drive(detail::RoutineCoro root, Phase phase, const bool& stopped) {
    std::vector<detail::RoutineCoro> chain;
    while (true) {
        // Rebuilt each round, because the last resume may have added or ended a nested routine.
        chain.clear();
        for (auto h = root;; h = h.promise().child) {
            chain.push_back(h);
            if (h.promise().wait != WaitKind::Child || !h.promise().child)
                break;
        }
        auto leaf = chain.back();
        if (!Ready(leaf.promise(), phase))
            return true;
        // Cleared before resuming, since the routine's next co_await arms a new wait during
        // resume() and clearing afterwards would erase it.
        leaf.promise().wait = WaitKind::None;
        leaf.promise().condition = nullptr;
        leaf.resume();
        if (stopped)
            return false;
        if (leaf.done()) {
            // An exception in a nested routine ends that routine alone: it is logged and the
            // parent continues as after a normal return.
            if (leaf.promise().error)
                LogFailure(leaf.promise().error);
            if (chain.size() == 1)
                return false;
            auto parent = chain[chain.size() - 2];
            parent.promise().child.destroy();
            // Emptied so that the parent's promise does not destroy the same frame again.
            parent.promise().child = {};
            parent.promise().wait = WaitKind::None;  // the parent goes on at once
            phase = phase == Phase::EndOfFrame ? Phase::EndOfFrame : Phase::Start;
            if (phase == Phase::EndOfFrame) {
                // Continue the parent in this end-of-frame pass.
                parent.promise().wait = WaitKind::EndOfFrame;
            }
            continue;
        }
        if (leaf.promise().wait == WaitKind::Child) {
            // A nested routine starts at once, in any phase.
            if (phase == Phase::EndOfFrame)
                leaf.promise().child.promise().wait = WaitKind::EndOfFrame;
            continue;
        }
        // The routine has armed a new wait, which is left for a later pass even if it is already
        // due.
        return true;
    }
}
}  // namespace

RoutineRunner::RoutineRunner() = default;
RoutineRunner::~RoutineRunner() {
    Clear();
}

// An empty handle means the routine was refused or ended before its first lasting wait. A refused
// one is still owned by the parameter, which destroys its frame.
RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.valid())
        return {};
    if (owner && !owner->isActiveAndEnabled()) {
        Log::Warning("Routine not started: its object is inactive");
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->owner = owner;
    entry->ownerRef = owner;
    // From here the entry holds the frame, and Sweep destroys it.
    entry->handle = routine.Release();
    Entry& e = *entry;
    m_entries.push_back(std::move(entry));
    // The vector may grow while the routine runs; keep the entry by pointer.
    const bool alive = Advance(e);
    if (!alive) {
        e.stopped = true;
        Sweep();
        return {};
    }
    return RoutineHandle(e.id);
}

bool RoutineRunner::Advance(Entry& e) {
    if (e.stopped)
        return false;
    ++m_depth;
    e.running = true;
    // A fresh coroutine is suspended at its start with no wait armed, which selects Start.
    const Phase phase = e.handle.promise().wait == WaitKind::None ? Phase::Start : Phase::Frame;
    const bool alive = Drive(e.handle, phase, e.stopped);
    e.running = false;
    --m_depth;
    return alive && !e.stopped;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : m_entries)
        if (e->id == handle.id())
            e->stopped = true;
    // When called from inside a running routine this returns without destroying anything; the
    // sweep after the outermost pass does it.
    Sweep();
}

// Matches by address, so null stops the routines started without an owner.
void RoutineRunner::StopOwner(const Component* owner) {
    for (auto& e : m_entries)
        if (e->owner == owner)
            e->stopped = true;
    Sweep();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (auto& e : m_entries)
        if (e->id == handle.id())
            return !e->stopped;
    return false;
}

size_t RoutineRunner::count() const {
    return size_t(
        std::count_if(m_entries.begin(), m_entries.end(), [](auto& e) { return !e->stopped; }));
}

void RoutineRunner::ResumeFrame() {
    ++m_depth;
    // Routines started during the pass are appended beyond n and wait for the next one, having
    // already run to their first wait.
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *m_entries[i];
        // An executing coroutine cannot be resumed again, so a pass made from inside a routine
        // skips it.
        if (e.stopped || e.running)
            continue;
        // A routine whose owner reference has gone empty ends without running again. A merely
        // disabled owner is not looked at here.
        if (e.owner && !e.ownerRef) {
            e.stopped = true;
            continue;
        }
        e.running = true;
        if (!Drive(e.handle, Phase::Frame, e.stopped))
            e.stopped = true;
        e.running = false;
    }
    --m_depth;
    Sweep();
}

void RoutineRunner::ResumeEndOfFrame() {
    ++m_depth;
    // As in ResumeFrame, the count is fixed first; a routine that waits for the end of frame again
    // is resumed in the next such pass.
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *m_entries[i];
        if (e.stopped || e.running)
            continue;
        e.running = true;
        if (!Drive(e.handle, Phase::EndOfFrame, e.stopped))
            e.stopped = true;
        e.running = false;
    }
    --m_depth;
    Sweep();
}

void RoutineRunner::Sweep() {
    if (m_depth > 0)
        return;
    std::vector<std::unique_ptr<Entry>> dead;
    // Stable, so the survivors keep resuming in the order they were started; a running entry stays
    // even when stopped.
    auto it = std::stable_partition(m_entries.begin(), m_entries.end(),
                                    [](auto& e) { return !e->stopped || e->running; });
    // Moved out before any frame is destroyed, so a Stop made by a destructor finds m_entries
    // already consistent.
    std::move(it, m_entries.end(), std::back_inserter(dead));
    m_entries.erase(it, m_entries.end());
    // Destroying a frame runs destructors of its locals, which may stop other routines.
    for (auto& e : dead)
        e->handle.destroy();
}

// Gives the shortest real time until a live routine is due, or infinity when there is none or all
// wait on a halted game clock.
double RoutineRunner::SecondsUntilDue(const TimeState& time) const {
    double best = std::numeric_limits<double>::infinity();
    for (const auto& e : m_entries) {
        if (e->stopped)
            continue;
        auto leaf = e->handle;
        while (leaf.promise().wait == WaitKind::Child && leaf.promise().child)
            leaf = leaf.promise().child;
        const detail::RoutinePromise& p = leaf.promise();
        if (p.wait == WaitKind::GameSeconds) {
            // Game time is converted to real time: 3 seconds left at timeScale 2 are due in 1.5.
            if (time.timeScale > 0)
                best = std::min(best, std::max(0.0, (p.until - time.time) / time.timeScale));
        } else if (p.wait == WaitKind::RealSeconds) {
            best = std::min(best, std::max(0.0, p.until - time.unscaledTime));
        } else {
            // Other waits have no known due time, so they must be checked at once.
            return 0;
        }
    }
    return best;
}

void RoutineRunner::Clear() {
    for (auto& e : m_entries)
        e->stopped = true;
    // Zeroed so that Sweep does not put off the destruction.
    m_depth = 0;
    Sweep();
}

}  // namespace lb
