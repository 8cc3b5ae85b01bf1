#include "sdk/core/Worker.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"

namespace lb {

Worker::Worker() : m_thread([this] { Run(); }) {}

Worker::~Worker() {
    Stop();
}

void Worker::Post(double delaySeconds, std::function<void()> job) {
    const auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    {
        std::lock_guard lock(m_mutex);
        if (m_stop)
            return;
        m_jobs.push_back({Clock::now() + delay, m_order++, std::move(job)});
    }
    m_wake.notify_all();
}

void Worker::Flush() {
    if (OnWorkerThread())
        return;  // a job waiting for itself would never return
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_stop || (m_jobs.empty() && !m_running); });
}

void Worker::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_idle.notify_all();
    if (m_thread.joinable() && !OnWorkerThread())
        m_thread.join();
}

void Worker::Run() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (m_jobs.empty()) {
            m_idle.notify_all();
            m_wake.wait(lock);
            continue;
        }
        auto next = std::min_element(m_jobs.begin(), m_jobs.end(), [](auto& a, auto& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (const Clock::time_point due = next->due; due > Clock::now()) {
            m_wake.wait_until(lock, due);  // a copy: posts may move the queue meanwhile
            continue;
        }
        auto fn = std::move(next->fn);
        m_jobs.erase(next);
        m_running = true;
        lock.unlock();
        try {
            fn();
        } catch (const std::exception& ex) {
            Log::Error(std::string("SDK worker job failed: ") + ex.what());
        }
        lock.lock();
        m_running = false;
    }
    m_idle.notify_all();
}

}  // namespace lb
