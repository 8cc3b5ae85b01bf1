// Kills by target, destroyed targets and callbacks that change the world during the update.
#include <stdexcept>
#include <string>
#include <vector>

#include "tween/TweenFixture.h"

namespace lb {
namespace {

using test::TweenTest;

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTarget) {
    auto* other = GameObject::Create("other");
    int completions = 0;
    Tweens::LocalMoveX(m_t, 100, 0.1f).OnComplete([&] { ++completions; });
    Tweens::Scale(m_t, 2.0f, 0.1f).OnComplete([&] { ++completions; });
    Tweens::LocalMoveX(other->transform(), 100, 0.1f);
    Frames(2);
    EXPECT_TRUE(Tweens::IsTweening(m_t));
    const float x = X();
    // The result is the number of tweens killed, here the move and the scale on this target.
    EXPECT_EQ(Tweens::KillTweensOf(m_t), 2);
    EXPECT_FALSE(Tweens::IsTweening(m_t));
    EXPECT_TRUE(Tweens::IsTweening(other->transform()));
    Frames(10);
    EXPECT_EQ(X(), x);
    EXPECT_EQ(completions, 0) << "killing without completing calls nothing";
    EXPECT_EQ(other->transform()->localPosition().x, 100);
    // A null target matches nothing.
    EXPECT_EQ(Tweens::KillTweensOf(nullptr), 0);
}

TEST_F(TweenTest, KillTweensOfWithCompleteJumpsToTheEnds) {
    int completions = 0;
    Tweens::LocalMoveX(m_t, 100, 1).OnComplete([&] { ++completions; });
    // This tween is still waiting out its delay when it is killed, yet completing it must apply
    // the full scale and call back.
    Tweens::Scale(m_t, 2.0f, 1).SetDelay(3).OnComplete([&] { ++completions; });
    Frames(2);
    EXPECT_EQ(Tweens::KillTweensOf(m_t, true), 2);
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(m_t->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, TargetDestroyedMidwayEndsTheTweenSilently) {
    int updates = 0;
    bool completed = false;
    Tween tw = Tweens::LocalMoveX(m_t, 100, 0.2f).OnUpdate([&] { ++updates; }).OnComplete([&] {
        completed = true;
    });
    // A delayed call moves no object, so it is tied to one explicitly and then ends with it.
    Tween call = Tweens::DelayedCall(0.1f, [] {}).SetTarget(m_go);
    Frames(3);
    Destroy(m_go);
    // The handles go inactive as soon as Destroy is called, before the frame that frees the
    // object.
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_EQ(tw.target(), nullptr);
    Frames(20);  // the object is freed at the end of the first of these frames
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(completed) << "OnComplete never runs for a destroyed target";
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbackThatDestroysItsOwnTarget) {
    bool completed = false;
    int updates = 0;
    Tweens::LocalMoveX(m_t, 100, 0.2f)
        .OnUpdate([&] {
            // The target dies inside its own tween's update. No further update or completion may
            // follow, and the second tween must cope with the same dead target.
            if (++updates == 2)
                Destroy(m_go);
        })
        .OnComplete([&] { completed = true; });
    Tweens::Scale(m_t, 2.0f, 0.2f);  // a second tween on the same, now dead, target
    Frames(20);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CallbackThatKillsAnotherTweenOrMakesNewOnes) {
    auto* other = GameObject::Create("other");
    // Both handles are declared empty first because the callback captures them by reference and
    // they are filled in later.
    Tween victim;
    Tween made;
    Tweens::LocalMoveX(m_t, 100, 0.1f).OnUpdate([&] {
        // This runs on every update of the first tween, so it also covers killing a handle that is
        // already dead.
        victim.Kill();
        if (!made)
            made = Tweens::Scale(other->transform(), 3.0f, 0.1f);
    });
    // Created after the tween that kills it, so its turn in the frame comes later and it never
    // writes.
    victim = Tweens::LocalMoveX(other->transform(), 100, 0.1f);
    Frames(1);
    EXPECT_EQ(other->transform()->localPosition().x, 0) << "killed before its turn this frame";
    EXPECT_EQ(other->transform()->localScale().x, 1) << "a tween made in a callback waits";
    // The tween made in the callback gets its first time in the second frame, and six frames
    // complete its 0.1 s.
    Frames(6);
    EXPECT_EQ(other->transform()->localScale().x, 3);
}

TEST_F(TweenTest, CallbackThatKillsEverythingOfItsTarget) {
    int completions = 0;
    Tweens::LocalMoveX(m_t, 100, 0.1f).OnComplete([&] {
        ++completions;
        // The tween now completing shares this target. It must not be completed again, or the
        // calls would recurse; the count of 2 is one for it and one for the scale tween.
        Tweens::KillTweensOf(m_t, true);
    });
    Tweens::Scale(m_t, 2.0f, 1).OnComplete([&] { ++completions; });
    Frames(6);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(m_t->localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, CompletingFromItsOwnCallbacks) {
    int completions = 0;
    Tween self;
    // Completing from within an update must finish the tween once, without starting the completion
    // over.
    self = Tweens::LocalMoveX(m_t, 100, 1).OnUpdate([&] { self.Complete(); }).OnComplete([&] {
        ++completions;
    });
    std::vector<std::string> log;
    Sequence seq;
    seq = Tweens::NewSequence()
              .AppendCallback([&] {
                  log.push_back("first");
                  // Completing from the first callback skips the interval and runs the rest in
                  // order, without running this callback a second time.
                  seq.Complete();
              })
              .AppendInterval(1)
              .AppendCallback([&] { log.push_back("last"); })
              .OnComplete([&] { log.push_back("done"); });
    Frames(1);
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last", "done"}));
    Frames(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayedCallKeepsItsCallbackBesideOnComplete) {
    std::vector<std::string> log;
    // The delayed function and OnComplete are kept apart, so setting the second does not replace
    // the first, which runs before it.
    Tweens::DelayedCall(0.1f, [&] { log.push_back("call"); }).OnComplete([&] {
        log.push_back("complete");
    });
    Tween early = Tweens::DelayedCall(5, [&] { log.push_back("early"); });
    Frames(6);
    // Completing a delayed call runs its function at once instead of dropping it, although most of
    // the 5 s remain.
    early.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"call", "complete", "early"}));
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndContained) {
    bool laterRan = false;
    // The failing call is created first, so the next one running shows that the update carries on
    // past an exception.
    Tweens::DelayedCall(0, [] { throw std::runtime_error("boom"); });
    Tweens::DelayedCall(0, [&] { laterRan = true; });
    // This tween would last a full second; an active count of 0 after two frames shows that a
    // failing setter ends it.
    Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter"); }, 1, 1);
    Frames(2);
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(m_engine->log().Contains("Tween callback failed: boom"));
    EXPECT_TRUE(m_engine->log().Contains("Tween update failed: setter"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, HandlesOutliveTheEngine) {
    Tween tw = Tweens::LocalMoveX(m_t, 100, 1);
    // The engine goes before the handle does, so the calls below must find the tween gone without
    // reaching into freed state.
    m_engine.reset();
    EXPECT_FALSE(tw.IsActive());
    tw.Kill();
    tw.SetDelay(1).OnComplete([] {});
}

}  // namespace
}  // namespace lb
