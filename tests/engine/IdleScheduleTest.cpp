// Engine::SecondsUntilNextWork: how long a loop may sleep without missing what is scheduled.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

// Asks the engine how many real seconds may pass before it has work, and compares that with work
// scheduled by hand. One test leaves the schedule empty and expects infinity, one schedules
// something timed and expects its deadline, and one starts something that needs each frame and
// expects zero. The table-driven tests restart the engine for each case, so that leftovers of one
// case cannot shorten the answer of the next. An empty component carries the routines, which
// report back through shared flags.
class Host : public Component {};

class IdleScheduleTest : public test::EngineTest {
protected:
    double Due() { return m_engine->SecondsUntilNextWork(); }
};

// The flag is shared by value, so the routine's frame and the test's check both keep it alive,
// whichever ends first.
Routine WaitGame(double seconds, std::shared_ptr<bool> done) {
    co_await WaitForSeconds(seconds);
    *done = true;
}

Routine WaitReal(double seconds, std::shared_ptr<bool> done) {
    co_await WaitForSecondsRealtime(seconds);
    *done = true;
}

Routine EveryFrame() {
    while (true)
        co_await NextFrame();
}

// Holds the flag by reference across frames, so the caller's variable must outlive the routine.
Routine Until(bool& flag) {
    co_await WaitUntil([&flag] { return flag; });
}

TEST_F(IdleScheduleTest, NothingScheduledLetsTheLoopSleep) {
    // With no deadline the answer is infinity rather than a large number, so a caller must handle
    // it before turning it into a sleep time.
    m_engine->StepFrames(2);
    EXPECT_TRUE(std::isinf(Due()));
}

TEST_F(IdleScheduleTest, TimedWaitsGiveTheirDeadlineInRealSeconds) {
    // Each case schedules one thing and answers whether it has happened; its due time is
    // checked, and one step by that time makes it happen, as a loop waking from sleep does.
    using Happened = std::function<bool()>;
    struct Case {
        std::string what;
        float timeScale;
        std::function<Happened(GameObject*)> schedule;
        // Real seconds from the moment of scheduling: 3 game seconds at scale 0.5 take 3 / 0.5 =
        // 6.
        double due;
    };
    auto routine = [](double seconds, bool realtime) {
        // Copies the wait's length and kind, because the outer call has returned by the time the
        // case is scheduled.
        return [=](GameObject* h) -> Happened {
            auto done = std::make_shared<bool>(false);
            Host* host = h->AddComponent<Host>();
            host->StartCoroutine(realtime ? WaitReal(seconds, done) : WaitGame(seconds, done));
            return [done] { return *done; };
        };
    };
    const Case cases[] = {
        {"a routine waiting 3 game seconds", 1, routine(3, false), 3},
        {"the same at half speed", 0.5f, routine(3, false), 6},
        {"a routine waiting 2 real seconds, at half speed", 0.5f, routine(2, true), 2},
        {"a delayed call", 1,
         [](GameObject*) -> Happened {
             auto done = std::make_shared<bool>(false);
             Tweens::DelayedCall(1.5f, [done] { *done = true; });
             return [done] { return *done; };
         },
         1.5},
        {"a tween with a start delay", 1,
         [](GameObject* h) -> Happened {
             // The target lies at a positive x, so any x above 0 shows that the delay is over and
             // the tween has begun to move.
             Tweens::Move(h->transform(), {10, 0, 0}, 0.5f).SetDelay(2);
             Ref<GameObject> ref(h);
             return [ref] { return ref && ref->transform()->position().x > 0; };
         },
         2},
        {"a delayed destroy", 1,
         [](GameObject* h) -> Happened {
             Object::Destroy(h, 4);
             // The Ref turns null when the object dies, so the check does not touch a destroyed
             // object.
             Ref<GameObject> ref(h);
             return [ref] { return !ref; };
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // Set after the restart, since the time scale belongs to the engine that the restart
        // replaces.
        m_engine->time().timeScale = c.timeScale;
        const Happened happened = c.schedule(GameObject::Create("host"));
        m_engine->StepFrames(1);  // the tween's first update, the routine's first frame
        const double due = Due();
        // One frame of 1/60 s has passed since scheduling. The tolerance of 0.02 is a little wider
        // than that frame, so a wait that starts counting one frame later also passes.
        EXPECT_NEAR(due, c.due - 1.0 / 60, 0.02);
        // Stops a tenth short of the deadline. The step of no length that follows gives anything
        // woken too early a frame to show itself.
        m_engine->Step(float(due * 0.9));
        m_engine->Step(0);
        EXPECT_FALSE(happened()) << "not before it is due";
        // Asks again, as the rest has shrunk to about a tenth. The extra millisecond keeps float
        // rounding from landing just short of the deadline.
        m_engine->Step(float(Due() + 0.001));
        m_engine->Step(1.0f / 60);  // a started tween moves in the frame after its delay
        EXPECT_TRUE(happened());
    }
}

TEST_F(IdleScheduleTest, WhatRunsEveryFrameKeepsTheLoopAwake) {
    struct Case {
        std::string what;
        std::function<void(GameObject*)> start;
    };
    // Static, so that a lambda without captures can name it and the routine's reference stays
    // valid while the engine is torn down after the test body.
    static bool never = false;
    const Case cases[] = {
        {"a playing tween",
         [](GameObject* h) {
             Tweens::Move(h->transform(), {5, 0, 0}, 1);
         }},
        {"a routine waiting a frame",
         [](GameObject* h) { h->AddComponent<Host>()->StartCoroutine(EveryFrame()); }},
        {"a routine waiting on a condition",
         [](GameObject* h) { h->AddComponent<Host>()->StartCoroutine(Until(never)); }},
        {"a playing animation",
         [](GameObject* h) {
             auto* a = h->AddComponent<Animator>();
             AnimationClip clip("Spin", 2);
             clip.AddRotationZ("", {{0, 0}, {2, 90}});
             a->AddClip(std::move(clip));
             a->Play("Spin");
         }},
        {"a held pointer",
         [](GameObject*) {
             // No release is queued, so the pointer is still down when the due time is read.
             Engine::Get().input().QueuePointerDown({10, 10});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        c.start(GameObject::Create("host"));
        // Two frames are far shorter than the tween's duration of 1, so it is still playing when
        // asked.
        m_engine->StepFrames(2);
        EXPECT_EQ(Due(), 0);
    }
}

}  // namespace
}  // namespace lb
