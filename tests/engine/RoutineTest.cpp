// Routines: the waits, nesting, and stopping by hand or with their object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

// Starts coroutines on a component and steps the engine by hand to see in which frame each one
// goes on. A started routine runs at once up to its first wait, and later steps resume it when
// that wait is over. The routines write to a journal, counters or flags owned by the test through
// references, so those must outlive any resumption. Deactivating or destroying the host object
// drops its routines for good.
class Host : public Component {};

class RoutineTest : public test::EngineTest {
protected:
    // The journal would otherwise be destroyed before the engine, which belongs to the base class
    // and may still hold routines that refer to it.
    ~RoutineTest() override { m_engine.reset(); }
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
    std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await NextFrame{};
    log.push_back("frame");
    co_await WaitForSeconds{0.5};
    log.push_back("seconds");
    co_await WaitForEndOfFrame{};
    log.push_back("end-of-frame");
}

TEST_F(RoutineTest, RunsAtOnceThenWaitsFrameTimeAndEndOfFrame) {
    Host* h = MakeHost();
    h->StartCoroutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    m_engine->Step(0.1f);
    EXPECT_EQ(log.back(), "frame");
    m_engine->StepFrames(4, 0.1f);  // 0.4 s after the wait began
    EXPECT_EQ(log.back(), "frame");
    m_engine->Step(0.1f);  // 0.5 s: time is up, then the end of the same frame
    // The last two entries come from one step: a wait for the end of the frame, begun during that
    // frame, ends in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame", "seconds", "end-of-frame"}));
}

TEST_F(RoutineTest, GameSecondsFollowTimeScaleRealSecondsDoNot) {
    Host* h = MakeHost();
    bool game = false, real = false;
    // The flag is passed as a parameter rather than captured. Captures live in the lambda object,
    // which is gone after this statement, while the routine is still waiting.
    h->StartCoroutine([](bool& done) -> Routine {
        co_await WaitForSeconds{1};
        done = true;
    }(game));
    h->StartCoroutine([](bool& done) -> Routine {
        co_await WaitForSecondsRealtime{1};
        done = true;
    }(real));
    m_engine->time().timeScale = 0;
    // At scale 0 these 1.5 s add nothing to game time, so only the real-time wait of 1 s ends. The
    // game wait still needs its full second, which the later 1.1 s provide.
    m_engine->StepSeconds(1.5f);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    m_engine->time().timeScale = 1;
    m_engine->StepSeconds(1.1f);
    EXPECT_TRUE(game);
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner");
    co_await NextFrame{};
    log.push_back("inner-done");
}

Routine Outer(std::vector<std::string>& log) {
    // The inner routine starts within the same call, and this one resumes in the very step in
    // which the inner one ends, without losing a frame.
    co_await Inner(log);
    log.push_back("outer");
}

TEST_F(RoutineTest, AwaitedRoutineRunsNestedAndResumesItsParent) {
    MakeHost()->StartCoroutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
    m_engine->Step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner-done", "outer"}));
}

// The flag is true from the start, yet the routine does not pass straight through: the condition
// is first tested in the next step.
TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    bool flag = true, done = false;
    MakeHost()->StartCoroutine([](bool& f, bool& d) -> Routine {
        co_await WaitUntil{[&f] { return f; }};
        d = true;
    }(flag, done));
    EXPECT_FALSE(done);
    m_engine->Step(0.01f);
    EXPECT_TRUE(done);
}

Routine Forever(int& ticks) {
    while (true) {
        // Counts before waiting, so the start itself gives 1 and each frame adds one: after two
        // frames the count is 3.
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, StopsWithItsObjectDeactivatedOrDestroyedAndByHand) {
    int a = 0, b = 0, c = 0;
    Host* ha = MakeHost();
    Host* hb = MakeHost();
    Host* hc = MakeHost();
    ha->StartCoroutine(Forever(a));
    hb->StartCoroutine(Forever(b));
    RoutineHandle handle = hc->StartCoroutine(Forever(c));
    m_engine->StepFrames(2);
    ha->gameObject()->SetActive(false);
    Destroy(hb->gameObject());
    hc->StopCoroutine(handle);
    EXPECT_FALSE(m_engine->routines().IsRunning(handle));
    m_engine->StepFrames(5);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 3);
    // The stopped routines are removed from the runner, not merely paused.
    EXPECT_EQ(m_engine->routines().count(), 0u);
    // Reactivation does not revive a stopped routine.
    ha->gameObject()->SetActive(true);
    m_engine->StepFrames(2);
    EXPECT_EQ(a, 3);
}

Routine DestroysOwnObject(Host* self, bool& after) {
    co_await NextFrame{};
    Destroy(self->gameObject());
    // Touches only the caller's flag, not the host, whose object has just been destroyed.
    after = true;  // the body goes on to its next wait; then the routine is dropped
    co_await NextFrame{};
    after = false;
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnObjectIsSafe) {
    bool after = false;
    Host* h = MakeHost();
    h->StartCoroutine(DestroysOwnObject(h, after));
    // The first frame destroys the object. The other two would set the flag back to false if the
    // routine were resumed again.
    m_engine->StepFrames(3);
    EXPECT_TRUE(after);
    EXPECT_EQ(m_engine->routines().count(), 0u);
}

TEST_F(RoutineTest, InactiveObjectStartsNothing) {
    Host* h = MakeHost();
    h->gameObject()->SetActive(false);
    int ticks = 0;
    // The returned handle is false and the body does not run even up to its first wait, which
    // would have made the count 1.
    EXPECT_FALSE(h->StartCoroutine(Forever(ticks)));
    EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

Routine WaitsOnShared(std::shared_ptr<bool> flag, bool& done) {
    auto local = std::make_shared<int>(7);
    co_await WaitUntil([flag, local] { return *flag && *local == 7; });
    // The wait and its condition are gone once the wait is over, so the frame's own pointer must
    // be the last owner. A higher count would mean that a copy of the condition was left behind.
    done = *local == 7 && local.use_count() == 1;
}

TEST_F(RoutineTest, ConditionCapturesSurviveTheWait) {
    auto flag = std::make_shared<bool>(false);
    bool done = false;
    MakeHost()->StartCoroutine(WaitsOnShared(flag, done));
    // These frames test the condition while it is false, so its captures must stay valid over
    // repeated checks.
    m_engine->StepFrames(2);
    *flag = true;
    m_engine->StepFrames(2);
    EXPECT_TRUE(done);
    // Only the test's pointer is left, which shows that the finished routine's frame and its
    // parameters have been released.
    EXPECT_EQ(flag.use_count(), 1);
}

}  // namespace
}  // namespace lb
