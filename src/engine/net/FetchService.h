#pragma once
// FetchService: transfers run on worker threads; the frame loop polls their jobs.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/Fetch.h"

namespace lb {

/// Work a FetchService worker does with the outcome before the job counts as done (decoding
/// a downloaded picture, so that the frame loop never does), with the job's cancel flag.
using FetchFollowUp =
    std::function<void(FetchOutcome& outcome, const std::atomic<bool>& cancelled)>;

/// One submitted transfer. The worker fills it in; the frame loop reads `done()` and then
/// `result()`. Shared by both, so either may let go of it first.
class FetchJob {
public:
    /// True once the transfer has ended (with a response, an error or a cancel).
    bool done() const { return m_done.load(std::memory_order_acquire); }
    /// The outcome; only meaningful once done().
    const FetchOutcome& result() const { return m_result; }
    /// Asks the transfer to stop: a queued one never starts, a running one ends early.
    void Cancel() { m_cancelled.store(true); }
    bool cancelled() const { return m_cancelled.load(); }

private:
    friend class FetchService;
    FetchRequest m_request;
    FetchFollowUp m_followUp;
    FetchOutcome m_result;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_done{false};
};

/// A small pool of worker threads that perform fetches with the client's limits. Workers are
/// started on first use; destroying the service cancels what is queued or running and joins
/// the workers.
class FetchService {
public:
    explicit FetchService(FetchLimits limits = {}, int workers = 4);
    ~FetchService();
    FetchService(const FetchService&) = delete;
    FetchService& operator=(const FetchService&) = delete;

    /// Queues `request`; returns at once. `followUp`, when given, runs on the worker after the
    /// transfer (unless cancelled before it), and the job is done once it returns.
    std::shared_ptr<FetchJob> Submit(FetchRequest request, FetchFollowUp followUp = {});
    const FetchLimits& limits() const { return m_limits; }

private:
    void Work();

    FetchLimits m_limits;
    int m_workerCount;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<FetchJob>> m_queue;
    std::vector<std::shared_ptr<FetchJob>> m_running;
    std::vector<std::thread> m_workers;
    bool m_stopping = false;
};

}  // namespace lb
