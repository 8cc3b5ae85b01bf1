#pragma once
// Worker: one background thread that runs jobs after a delay, as an SDK's own thread would.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lb {

/// A background thread running posted jobs in order of their due time (equal times in the
/// order posted). Due times are counted in real time, or on an outside clock that the owner
/// moves (the engine's unscaled time, so that stepped runs of the game see SDK answers after
/// the same game time as a player would). Destroying it drops the jobs not yet started and
/// joins the thread.
class Worker {
public:
    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    /// Runs `job` on the worker thread once `delaySeconds` have passed on the worker's clock.
    void Post(double delaySeconds, std::function<void()> job);
    /// Blocks until every job posted so far (and every job they post) has run; on an outside
    /// clock, jobs not yet due run at once, in due order.
    void Flush();
    /// From now on counts due times on an outside clock that reads `seconds` (call before
    /// the first Post).
    void UseOutsideClock(double seconds);
    /// Moves the outside clock to `seconds` (never backwards) and waits until the jobs now
    /// due have run.
    void SetTime(double seconds);
    /// Drops pending jobs and joins the thread; later posts are ignored.
    void Stop();
    /// True when called on the worker thread.
    bool OnWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        double due;  // seconds on the worker's clock
        unsigned long long order;
        std::function<void()> fn;
    };
    void Run();
    double NowLocked() const;

    std::mutex m_mutex;
    std::condition_variable m_wake;  // new job or stop
    std::condition_variable m_idle;  // queue empty and nothing running
    std::vector<Job> m_jobs;
    unsigned long long m_order = 0;
    bool m_running = false;
    bool m_stop = false;
    bool m_outside = false;
    double m_time = 0;      // the outside clock
    int m_fastForward = 0;  // Flush calls under way on an outside clock
    std::thread m_thread;
};

}  // namespace lb
