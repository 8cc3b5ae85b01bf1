// Loops (restart, yoyo, incremental, endless), Kill, Complete, pause and delayed calls.
#include "engine/core/Time.h"
#include "tween/TweenFixture.h"

namespace lb {
namespace {

using test::TweenTest;

// What one loop type should show for the same move of three passes, each 0.1 s or six frames long.
struct LoopCase {
    LoopType type;
    float at8;    // x after 8 frames (a third into the second pass)
    float atEnd;  // x when the three passes are done
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ThreePassesOfALinearMoveTo100) {
    const LoopCase c = GetParam();
    int completions = 0;
    Tween tw = Tweens::LocalMoveX(m_t, 100, 0.1f)
                   .SetEase(Ease::Linear)
                   .SetLoops(3, c.type)
                   .OnComplete([&] { ++completions; });
    // Two of the six frames of the second pass are done. Restart is a third of the way up again at
    // 33.3, yoyo a third of the way back at 66.7, and incremental a third beyond 100 at 133.3.
    Frames(8);
    EXPECT_NEAR(X(), c.at8, 0.01);
    // Frame 17 of 18: the last pass is still running, so completion must not have been reported.
    Frames(9);  // 0.283 s
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(completions, 0);
    Frames(1);  // 0.3 s
    EXPECT_EQ(X(), c.atEnd);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tw.IsActive());
}

// Yoyo ends on 100 because its third pass runs forward again; incremental adds 100 in each pass
// and ends on 300.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoopTest,
                         ::testing::Values(LoopCase{LoopType::Restart, 100.0f / 3, 100},
                                           LoopCase{LoopType::Yoyo, 200.0f / 3, 100},
                                           LoopCase{LoopType::Incremental, 400.0f / 3, 300}));

TEST_F(TweenTest, YoyoWithAnEvenCountEndsOnTheStart) {
    SetX(10);
    Tweens::LocalMoveX(m_t, 100, 0.1f).SetLoops(2, LoopType::Yoyo);
    Frames(12);
    EXPECT_EQ(X(), 10);
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilled) {
    bool completed = false;
    Tween tw = Tweens::LocalMoveX(m_t, 100, 0.1f)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Restart)
                   .OnComplete([&] { completed = true; });
    // A pass takes six frames, so 63 frames leave the move half-way through its eleventh pass.
    Frames(63);  // 10.5 passes
    EXPECT_TRUE(tw.IsPlaying());
    EXPECT_NEAR(X(), 50, 0.01);
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
    Frames(3);
    EXPECT_NEAR(X(), 50, 0.01) << "a killed tween writes nothing more";
    EXPECT_FALSE(completed);
    tw.Kill();  // killing again, or after the end, is harmless
    // Setters on a dead handle must be accepted as well, even with an empty callback.
    tw.SetEase(Ease::InQuad).OnComplete(nullptr);
}

TEST_F(TweenTest, IncrementalEndlessRotationKeepsTurning) {
    Tweens::Rotate(m_t, -360.0f, 1)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // 150 frames are 2.5 s, so 2.5 turns of -360 give -900: the angle accumulates and is not
    // wrapped into one turn.
    Frames(150);
    EXPECT_NEAR(m_t->rotationZ(), -900, 0.1);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCompletesOnce) {
    int completions = 0;
    Tween tw = Tweens::LocalMoveX(m_t, 100, 1).SetLoops(2, LoopType::Incremental).OnComplete([&] {
        ++completions;
    });
    Frames(3);
    // Completing takes in the passes still to come: two increments of 100 end at 200, with a
    // single OnComplete for the whole tween.
    tw.Complete();
    EXPECT_EQ(X(), 200);
    EXPECT_EQ(completions, 1);
    Frames(3);
    EXPECT_EQ(completions, 1);

    // This one starts from the 200 left above and shares the counter, which therefore reaches 2.
    Tween endless =
        Tweens::LocalMoveX(m_t, 300, 0.1f).SetLoops(-1).OnComplete([&] { ++completions; });
    Frames(8);
    endless.Complete();  // ends its current pass
    EXPECT_EQ(X(), 300);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, CompleteDuringTheDelayTakesTheStartThen) {
    SetX(10);
    Tween tw = Tweens::LocalMoveX(m_t, 20, 1).SetRelative().SetDelay(5);
    Frames(2);
    // The object moves while the delay still runs. The relative start is read only on completion,
    // so the end is 40 + 20 = 60 and not 10 + 20 = 30.
    SetX(40);
    tw.Complete();
    EXPECT_EQ(X(), 60);
}

TEST_F(TweenTest, PausedTweenHoldsItsTime) {
    Tween tw = Tweens::LocalMoveX(m_t, 100, 0.1f).SetEase(Ease::Linear);
    Frames(3);
    tw.Pause();
    EXPECT_TRUE(tw.IsActive());
    EXPECT_FALSE(tw.IsPlaying());
    // Paused frames do not count: the three frames after Play are exactly what the 0.1 s move
    // still needs.
    Frames(10);
    EXPECT_NEAR(X(), 50, 0.01);
    tw.Play();
    Frames(3);
    EXPECT_EQ(X(), 100);
}

TEST_F(TweenTest, DelayedCallsRunOnGameOrRealTime) {
    int scaled = 0, unscaled = 0, immediate = 0;
    // Game time is frozen before the calls are made; only the one passing true as its last
    // argument counts real time.
    Time::SetTimeScale(0);
    Tweens::DelayedCall(0.5f, [&] { ++scaled; });
    Tweens::DelayedCall(
        0.5f, [&] { ++unscaled; }, true);
    Tweens::DelayedCall(0, [&] { ++immediate; });
    Frames(1);
    EXPECT_EQ(immediate, 1) << "a zero delay runs in the first update";
    // Frame 29 is 0.483 s, just short of the half second.
    Frames(28);
    EXPECT_EQ(unscaled, 0);
    Frames(1);  // 0.5 s of real time
    EXPECT_EQ(unscaled, 1);
    Frames(60);
    EXPECT_EQ(scaled, 0) << "game time stands still at time scale 0";
    Time::SetTimeScale(1);
    // The game-time call still needs its full 30 frames, which shows that nothing was counted
    // while time stood still.
    Frames(29);
    EXPECT_EQ(scaled, 0);
    Frames(1);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KilledDelayedCallNeverRuns) {
    bool ran = false;
    Tween call = Tweens::DelayedCall(0.1f, [&] { ran = true; });
    Frames(3);
    call.Kill();
    Frames(10);
    EXPECT_FALSE(ran);
}

TEST_F(TweenTest, UnscaledTweenIgnoresTheTimeScale) {
    Time::SetTimeScale(0.5f);
    Tweens::LocalMoveX(m_t, 100, 0.1f).SetUpdate(true).SetEase(Ease::Linear);
    Tweens::LocalMoveY(m_t, 100, 0.1f).SetEase(Ease::Linear);
    // Six frames are 0.1 s of real time but 0.05 s of game time, so x is finished while y is
    // half-way.
    Frames(6);
    EXPECT_EQ(X(), 100);
    EXPECT_NEAR(m_t->localPosition().y, 50, 0.01);
}

}  // namespace
}  // namespace lb
