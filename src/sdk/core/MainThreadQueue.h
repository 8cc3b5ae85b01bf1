#pragma once
// MainThreadQueue: hands SDK answers from any thread to the engine's frame loop.

#include <functional>
#include <mutex>
#include <vector>

namespace lb {

/// Jobs posted from any thread and run on the main thread when the frame loop drains the
/// queue (the Sdk component does so once per frame, in its Update).
class MainThreadQueue {
public:
    /// Queues `job` for the next drain.
    void Post(std::function<void()> job);
    /// Runs the queued jobs in order; jobs they post wait for the next drain. Returns how many ran.
    int Drain();
    /// Jobs waiting for a drain.
    size_t pending() const;
    /// Drops the queued jobs (shutdown).
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_jobs;
};

}  // namespace lb
