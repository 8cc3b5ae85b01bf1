/*
 * Starts a thread on a core other than its creator's on Linux, and wraps std::thread elsewhere. On
 * Linux the constructor passes the work and the creator's core mask to Run in a heap-allocated
 * Start; Run restores that mask and then calls the work. Both variants use m_running to decide
 * whether a thread still has to be joined, and a move hands that duty over.
 */
#include "engine/core/WorkerThread.h"

#include <memory>
#include <system_error>
#include <utility>

#if defined(__linux__)
#include <sched.h>
#endif

namespace lb {

#if defined(__linux__)

namespace {

struct Start {
    std::function<void()> work;
    cpu_set_t cores;  // the creator's, given back once the thread runs
    bool moved = false;
};

// Takes ownership of the Start, so it is freed when the work returns. An exception leaving the
// work ends the process, because of noexcept.
void* Run(void* arg) noexcept {
    const std::unique_ptr<Start> start(static_cast<Start*>(arg));
    if (start->moved)
        pthread_setaffinity_np(pthread_self(), sizeof start->cores, &start->cores);
    start->work();
    return nullptr;
}

}  // namespace

WorkerThread::WorkerThread(std::function<void()> work) {
    auto start = std::make_unique<Start>();
    start->work = std::move(work);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // Every core the creator may use but the one it runs on, when that leaves any.
    const int here = sched_getcpu();
    // Running on core 2 with cores 0, 2 and 3 allowed, the thread starts on 0 or 3.
    if (here >= 0 &&
        pthread_getaffinity_np(pthread_self(), sizeof start->cores, &start->cores) == 0 &&
        CPU_ISSET(here, &start->cores) && CPU_COUNT(&start->cores) > 1) {
        cpu_set_t others = start->cores;
        CPU_CLR(here, &others);
        start->moved = pthread_attr_setaffinity_np(&attr, sizeof others, &others) == 0;
    }
    int failed = pthread_create(&m_handle, &attr, Run, start.get());
    pthread_attr_destroy(&attr);
    // Tries again without the core restriction. The failure test comes first because after a
    // successful create the thread may already have freed the Start.
    if (failed && start->moved) {
        start->moved = false;
        failed = pthread_create(&m_handle, nullptr, Run, start.get());
    }
    if (failed)
        throw std::system_error(failed, std::generic_category(), "thread not started");
    start.release();  // the thread owns it now
    m_running = true;
}

WorkerThread::WorkerThread(WorkerThread&& other) noexcept
    : m_handle(other.m_handle), m_running(std::exchange(other.m_running, false)) {}

WorkerThread& WorkerThread::operator=(WorkerThread&& other) noexcept {
    if (this != &other) {
        // Waits for the thread held so far; overwriting its handle would leave it unjoinable.
        Join();
        m_handle = other.m_handle;
        m_running = std::exchange(other.m_running, false);
    }
    return *this;
}

void WorkerThread::Join() {
    if (m_running) {
        pthread_join(m_handle, nullptr);
        m_running = false;
    }
}

#else

WorkerThread::WorkerThread(std::function<void()> work)
    : m_thread(std::move(work)), m_running(true) {}

WorkerThread::WorkerThread(WorkerThread&& other) noexcept
    : m_thread(std::move(other.m_thread)), m_running(std::exchange(other.m_running, false)) {}

WorkerThread& WorkerThread::operator=(WorkerThread&& other) noexcept {
    if (this != &other) {
        Join();
        // Needs the Join above: assigning to a std::thread that is still joinable terminates the
        // process.
        m_thread = std::move(other.m_thread);
        m_running = std::exchange(other.m_running, false);
    }
    return *this;
}

void WorkerThread::Join() {
    if (m_running) {
        m_thread.join();
        m_running = false;
    }
}

#endif

}  // namespace lb
