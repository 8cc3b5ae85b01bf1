/*
 * Runs fetches on a bounded set of threads that share one queue. Submit queues a job and may start
 * a worker; Work takes jobs in order, performs them outside the lock and publishes each through
 * its done flag. The mutex guards the queue, the running list and the stop flag.
 */
#include "engine/net/FetchService.h"

#include <algorithm>

namespace lb {

FetchService::FetchService(FetchLimits limits, int workers)
    : m_limits(limits), m_workerCount(std::max(1, workers)) {}

FetchService::~FetchService() {
    {
        // Running jobs are cancelled too, so that the joins below need not wait for whole
        // transfers. The lock must be released before joining, since workers take it to finish.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (auto& job : m_queue)
            job->Cancel();
        for (auto& job : m_running)
            job->Cancel();
    }
    m_wake.notify_all();
    for (auto& t : m_workers)
        t.join();
}

std::shared_ptr<FetchJob> FetchService::Submit(FetchRequest request, FetchFollowUp followUp) {
    auto job = std::make_shared<FetchJob>();
    job->m_request = std::move(request);
    job->m_followUp = std::move(followUp);
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(job);
        // Each submission adds a thread until the limit is reached, even if an earlier worker is
        // idle.
        if (int(m_workers.size()) < m_workerCount)
            m_workers.emplace_back([this] { Work(); });
    }
    m_wake.notify_one();
    return job;
}

void FetchService::Work() {
    for (;;) {
        std::shared_ptr<FetchJob> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Stopping wins over queued jobs: a worker leaves without taking another.
            if (m_stopping)
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            m_running.push_back(job);
        }
        if (job->cancelled())
            job->m_result.error = "cancelled";
        else
            job->m_result = PerformFetch(job->m_request, m_limits, &job->m_cancelled);
        if (job->m_followUp && !job->cancelled())
            job->m_followUp(job->m_result, job->m_cancelled);
        // Frees whatever the follow-up captured before the job counts as done.
        job->m_followUp = nullptr;
        {
            std::lock_guard lock(m_mutex);
            std::erase(m_running, job);
        }
        // Must stay the last write to the job: the release pairs with the acquire in done(), so a
        // reader that sees true also sees the finished result.
        job->m_done.store(true, std::memory_order_release);
    }
}

}  // namespace lb
