#pragma once
// RoutineRunner: keeps the started routines and resumes them in their phases of the frame.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace lb {

class Component;

/// Owns every running routine. The frame loop calls ResumeFrame after Update and
/// ResumeEndOfFrame after rendering; a routine stopped while it runs is freed when it yields.
class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();

    /// Runs `routine` on `owner` at once up to its first wait. An empty handle when the routine
    /// finished in that first run or the owner is not active.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    /// Stops every routine of `owner`.
    void StopOwner(const Component* owner);
    /// True while the routine has not ended or been stopped.
    bool IsRunning(RoutineHandle handle) const;
    size_t count() const;

    /// Resumes routines waiting for a frame, for time or for a condition.
    void ResumeFrame();
    /// Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    /// Frees every routine.
    void Clear();
    /// Real seconds until a routine is due: 0 when one waits for a frame, a condition or the
    /// end of the frame; the nearest timed wait otherwise (game seconds at `timeScale`);
    /// infinity when none runs.
    double SecondsUntilDue(const TimeState& time) const;

private:
    struct Entry {
        unsigned long long id;
        const Component* owner;
        Ref<Component> ownerRef;
        detail::RoutineCoro handle;
        bool stopped = false;
        bool running = false;
    };
    /// Resumes the innermost awaited routine of `e`; returns false when `e` has ended.
    bool Advance(Entry& e);
    void Sweep();

    std::vector<std::unique_ptr<Entry>> m_entries;
    unsigned long long m_nextId = 1;
    int m_depth = 0;  // nesting of resume passes; sweeping waits for the outermost
};

}  // namespace lb
