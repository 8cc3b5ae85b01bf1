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
/// order posted). Destroying it drops the jobs not yet started and joins the thread.
class Worker {
public:
    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    /// Runs `job` on the worker thread once `delaySeconds` of real time have passed.
    void Post(double delaySeconds, std::function<void()> job);
    /// Blocks until every job posted so far (and every job they post) has run.
    void Flush();
    /// Drops pending jobs and joins the thread; later posts are ignored.
    void Stop();
    /// True when called on the worker thread.
    bool OnWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        unsigned long long order;
        std::function<void()> fn;
    };
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;  // new job or stop
    std::condition_variable m_idle;  // queue empty and nothing running
    std::vector<Job> m_jobs;
    unsigned long long m_order = 0;
    bool m_running = false;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace lb
