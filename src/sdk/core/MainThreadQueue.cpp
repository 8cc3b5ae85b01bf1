/*
 * Collects jobs under a lock and runs them outside it, in the thread that drains.
 */
#include "sdk/core/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace lb {

void MainThreadQueue::Post(std::function<void()> job) {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> jobs;
    {
        // The lock ends before the jobs run: the mutex is not recursive, so a job that posts would
        // otherwise deadlock.
        std::lock_guard lock(m_mutex);
        jobs.swap(m_jobs);
    }
    for (auto& job : jobs) {
        try {
            job();
        } catch (const std::exception& ex) {
            Log::Error(std::string("SDK answer failed: ") + ex.what());
        }
    }
    return int(jobs.size());
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.size();
}

void MainThreadQueue::Clear() {
    // Declared before the lock, so the dropped jobs and their captures are destroyed after it is
    // released.
    std::vector<std::function<void()>> jobs;
    std::lock_guard lock(m_mutex);
    jobs.swap(m_jobs);
}

}  // namespace lb
