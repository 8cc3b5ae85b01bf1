#pragma once
// WorkerThread: a thread started on another core than the one starting it.

#include <functional>

#if defined(__linux__)
#include <pthread.h>
#else
#include <thread>
#endif

namespace lb {

/// A joinable thread running `work`, started on another core than the calling thread's where
/// it may run on one. Linux often places a new thread on its creator's core, where it takes
/// the creator's time slice (a 4 ms stall of the main thread in half the starts); once
/// running, the thread may go anywhere its creator may. Waited for when destroyed. Throws
/// std::system_error when no thread can be started, as std::thread does.
class WorkerThread {
public:
    WorkerThread() = default;
    explicit WorkerThread(std::function<void()> work);
    ~WorkerThread() { Join(); }
    WorkerThread(WorkerThread&& other) noexcept;
    WorkerThread& operator=(WorkerThread&& other) noexcept;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    bool joinable() const { return m_running; }
    /// Waits for the work to end (nothing when there is no thread).
    void Join();

private:
#if defined(__linux__)
    pthread_t m_handle{};
#else
    std::thread m_thread;
#endif
    bool m_running = false;
};

}  // namespace lb
