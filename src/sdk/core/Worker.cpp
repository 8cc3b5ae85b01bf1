#include "sdk/core/Worker.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"

namespace lb {

Worker::Worker() : m_thread([this] { Run(); }) {}

Worker::~Worker() {
    Stop();
}

double Worker::NowLocked() const {
    if (m_outside)
        return m_time;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void Worker::Post(double delaySeconds, std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stop)
            return;
        m_jobs.push_back({NowLocked() + std::max(0.0, delaySeconds), m_order++, std::move(job)});
    }
    m_wake.notify_all();
}

void Worker::Flush() {
    if (OnWorkerThread())
        return;  // a job waiting for itself would never return
    std::unique_lock lock(m_mutex);
    if (m_outside) {
        ++m_fastForward;
        m_wake.notify_all();
    }
    m_idle.wait(lock, [this] { return m_stop || (m_jobs.empty() && !m_running); });
    if (m_outside)
        --m_fastForward;
}

void Worker::UseOutsideClock(double seconds) {
    std::lock_guard lock(m_mutex);
    m_outside = true;
    m_time = seconds;
}

void Worker::SetTime(double seconds) {
    std::unique_lock lock(m_mutex);
    if (seconds > m_time) {
        m_time = seconds;
        m_wake.notify_all();
    }
    if (OnWorkerThread())
        return;
    // The jobs due by now run before the caller goes on, so that a stepped run sees each
    // answer at the same step every time.
    m_idle.wait(lock, [this] {
        if (m_stop)
            return true;
        if (m_running)
            return false;
        return std::none_of(m_jobs.begin(), m_jobs.end(),
                            [this](const Job& j) { return j.due <= m_time; });
    });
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
        if (const double due = next->due; due > NowLocked() && m_fastForward == 0) {
            // `due` is a copy: posts may move the queue meanwhile.
            m_idle.notify_all();  // nothing due: SetTime may go on
            if (m_outside)
                m_wake.wait(lock);  // until the clock moves, a post or a flush
            else
                m_wake.wait_until(lock,
                                  Clock::time_point(std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(due))));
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
        m_idle.notify_all();
    }
    m_idle.notify_all();
}

}  // namespace lb
