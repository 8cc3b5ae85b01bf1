#pragma once
// Routine: a C++20 coroutine run by the frame loop, with the waits game code uses.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace lb {

/// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Condition, Child };

class Routine;

namespace detail {
struct RoutinePromise;
using RoutineCoro = std::coroutine_handle<RoutinePromise>;

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    double until = 0;          // for the timed waits
    long long frameStamp = 0;  // frame in which a NextFrame wait began
    std::function<bool()> condition;
    RoutineCoro child;  // a nested routine this one awaits (owned)
    std::exception_ptr error;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    ~RoutinePromise() {
        if (child)
            child.destroy();
    }
};
}  // namespace detail

/// A move-only coroutine that owns its frame. Write `Routine Foo() { ...; co_await
/// WaitForSeconds{1}; ... }` and start it with Component::StartCoroutine. It runs at once up to
/// its first wait, then is resumed by the frame loop.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineCoro h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle)
                m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (m_handle)
            m_handle.destroy();
    }

    bool valid() const { return bool(m_handle); }
    /// Gives up ownership of the frame.
    detail::RoutineCoro Release() { return std::exchange(m_handle, {}); }

    /// Awaiting a routine runs it as a nested step; the awaiting routine resumes when it ends.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) {
        auto& p = parent.promise();
        p.wait = WaitKind::Child;
        p.child = Release();
    }
    void await_resume() const noexcept {}

private:
    detail::RoutineCoro m_handle;
};

inline Routine detail::RoutinePromise::get_return_object() {
    return Routine(RoutineCoro::from_promise(*this));
}

namespace detail {
/// Frame count and clocks, read when a wait begins.
long long CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();

template <class Self>
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const {
        static_cast<const Self*>(this)->Arm(h.promise());
    }
};
}  // namespace detail

/// Resumes in the next frame, after Update.
struct NextFrame : detail::WaitBase<NextFrame> {
    void Arm(detail::RoutinePromise& p) const {
        p.wait = WaitKind::NextFrame;
        p.frameStamp = detail::CurrentFrame();
    }
};
/// Resumes once `seconds` of game time have passed (scaled by timeScale).
struct WaitForSeconds : detail::WaitBase<WaitForSeconds> {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    void Arm(detail::RoutinePromise& p) const {
        p.wait = WaitKind::GameSeconds;
        p.until = detail::CurrentGameTime() + seconds;
    }
};
/// Resumes once `seconds` of real time have passed.
struct WaitForSecondsRealtime : detail::WaitBase<WaitForSecondsRealtime> {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    void Arm(detail::RoutinePromise& p) const {
        p.wait = WaitKind::RealSeconds;
        p.until = detail::CurrentRealTime() + seconds;
    }
};
/// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame : detail::WaitBase<WaitForEndOfFrame> {
    void Arm(detail::RoutinePromise& p) const { p.wait = WaitKind::EndOfFrame; }
};
/// Resumes in the first frame (from the next on) in which the condition holds.
struct WaitUntil : detail::WaitBase<WaitUntil> {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void Arm(detail::RoutinePromise& p) const {
        p.wait = WaitKind::Condition;
        p.condition = condition;
        p.frameStamp = detail::CurrentFrame();
    }
};
/// Resumes in the first frame (from the next on) in which the condition no longer holds.
struct WaitWhile : detail::WaitBase<WaitWhile> {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    void Arm(detail::RoutinePromise& p) const {
        p.wait = WaitKind::Condition;
        auto c = condition;
        p.condition = [c] { return !c(); };
        p.frameStamp = detail::CurrentFrame();
    }
};

/// A started routine; stopping through it is safe after the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(unsigned long long id) : m_id(id) {}
    unsigned long long id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    unsigned long long m_id = 0;
};

}  // namespace lb
