// Worker threads: waited for when destroyed, moved whole, and given their creator's cores.
#include "engine/core/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace lb {
namespace {

using namespace std::chrono_literals;

TEST(WorkerThreadTest, TheWorkRunsOnItsCreatorsCoresAndIsWaitedForWhenDestroyed) {
    std::atomic<bool> done{false};
#if defined(__linux__)
    cpu_set_t creator, worker;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof creator, &creator), 0);
    CPU_ZERO(&worker);
#endif
    {
        WorkerThread thread([&] {
            std::this_thread::sleep_for(20ms);
#if defined(__linux__)
            // Started off the creator's core, it is given back every core the creator has.
            pthread_getaffinity_np(pthread_self(), sizeof worker, &worker);
#endif
            done = true;
        });
        EXPECT_TRUE(thread.joinable());
    }
    EXPECT_TRUE(done);
#if defined(__linux__)
    EXPECT_TRUE(CPU_EQUAL(&creator, &worker));
#endif
}

TEST(WorkerThreadTest, AMovedThreadIsJoinedOnceByItsNewOwner) {
    std::atomic<int> runs{0};
    WorkerThread first([&] { ++runs; });
    WorkerThread owner = std::move(first);
    EXPECT_FALSE(first.joinable());
    owner = WorkerThread([&] { ++runs; });  // waits for the first before taking the second
    EXPECT_GE(runs, 1);
    owner.Join();
    EXPECT_FALSE(owner.joinable());
    owner.Join();  // nothing left to wait for
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace lb
