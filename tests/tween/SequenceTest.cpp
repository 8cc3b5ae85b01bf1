// Sequences: append, join, insert, intervals, callbacks and their order, loops and kills.
#include <string>
#include <vector>

#include "tween/TweenFixture.h"

namespace lb {
namespace {

class SequenceTest : public test::TweenTest {
protected:
    // Builds a linear move that logs its start and its end. The name is captured by value because
    // the callbacks run long after the argument has gone.
    Tween MoveX(float to, float seconds, const std::string& name) {
        return Tweens::LocalMoveX(m_t, to, seconds)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { log.push_back(name + ".start"); })
            .OnComplete([this, name] { log.push_back(name + ".done"); });
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    float Y() const { return m_t->localPosition().y; }
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendedTweensRunInTurnEvenWithinOneFrame) {
    Sequence seq = Tweens::NewSequence()
                       .Append(MoveX(100, 0.1f, "a"))
                       .AppendCallback(Note("cb"))
                       .Append(MoveX(200, 0.1f, "b"))
                       .OnComplete(Note("seq.done"));
    // The first tween uses 0.1 s of this step and the remaining 0.05 s goes to the second.
    // Half-way from 100 to 200 is 150; a start value taken when the tween was appended would give
    // 100 instead.
    m_engine->Step(0.15f);  // crosses the end of a, the callback and half of b
    EXPECT_NEAR(X(), 150, 0.01) << "b starts from where a ended";
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.done", "cb", "b.start"}));
    m_engine->Step(0.05f);
    EXPECT_EQ(X(), 200);
    EXPECT_EQ(log.back(), "seq.done");
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(seq.duration(), 0.2f);
}

TEST_F(SequenceTest, JoinStartsWithThePreviousAndInsertAtItsTime) {
    Tweens::NewSequence()
        .Append(MoveX(100, 0.2f, "x"))
        .Join(Tweens::LocalMoveY(m_t, 100, 0.1f).SetEase(Ease::Linear))
        .Insert(0.1f, Tweens::Scale(m_t, 3.0f, 0.1f).SetEase(Ease::Linear));
    // x has run 0.05 of its 0.2 s and stands at 25, while the joined y has run half of its 0.1 s
    // and stands at 50. Both therefore began at time 0.
    Frames(3);  // 0.05 s
    EXPECT_NEAR(X(), 25, 0.01);
    EXPECT_NEAR(Y(), 50, 0.01);
    EXPECT_EQ(m_t->localScale().x, 1) << "the inserted tween waits for 0.1 s";
    // The scale tween began at 0.1 s and is half-way from 1 to 3.
    Frames(6);  // 0.15 s
    EXPECT_EQ(Y(), 100);
    EXPECT_NEAR(m_t->localScale().x, 2, 0.01);
    Frames(3);
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(m_t->localScale().x, 3);
}

TEST_F(SequenceTest, IntervalsAndCallbacksAtTheirTimes) {
    std::vector<std::pair<std::string, int>> at;
    int frame = 0;
    auto mark = [&](std::string n) { return [&at, &frame, n] { at.push_back({n, frame}); }; };
    // The prepended 0.05 s moves everything already placed, the inserted callback included. The
    // times become 0.05, 0.15 and 0.25 s, which are frames 3, 9 and 15, and the sequence completes
    // in the same frame as its last callback.
    Tweens::NewSequence()
        .AppendCallback(mark("start"))
        .AppendInterval(0.2f)
        .AppendCallback(mark("after interval"))
        .InsertCallback(0.1f, mark("inserted"))
        .PrependInterval(0.05f)
        .OnComplete(mark("done"));
    // The loop counts in the outer variable because the callbacks read it by reference to record
    // their frame.
    for (frame = 1; frame <= 20; ++frame)
        m_engine->Step(kFrame);
    EXPECT_EQ(at, (std::vector<std::pair<std::string, int>>{
                      {"start", 3}, {"inserted", 9}, {"after interval", 15}, {"done", 15}}));
}

TEST_F(SequenceTest, StaggeredGreyingThenAFinalCall) {
    // One step per material with a wait of 0.2 s after each, then 1.5 s, then the last call.
    std::vector<int> started;
    bool finished = false;
    Sequence seq = Tweens::NewSequence();
    // The index is captured by value; by reference the callbacks would read a loop variable that
    // no longer exists.
    for (int i = 0; i < 3; ++i)
        seq.AppendCallback([&, i] { started.push_back(i); }).AppendInterval(0.2f);
    seq.AppendInterval(1.5f).AppendCallback([&] { finished = true; });
    Frames(1);
    EXPECT_EQ(started, (std::vector<int>{0}));
    Frames(12);
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
    // The last call is due at 3 * 0.2 + 1.5 = 2.1 s, which is frame 126. This brings the count to
    // 125, one frame short.
    Frames(112);  // 2.083 s
    EXPECT_FALSE(finished);
    Frames(1);
    EXPECT_TRUE(finished);
}

TEST_F(SequenceTest, DelayAndLoopsReplayTheTimeline) {
    int calls = 0;
    Sequence seq = Tweens::NewSequence()
                       .Append(Tweens::LocalMoveX(m_t, 100, 0.1f).SetEase(Ease::Linear))
                       .AppendCallback([&] { ++calls; })
                       .SetDelay(0.1f)
                       .SetLoops(2);
    // Six frames use up exactly the delay of 0.1 s, so nothing has moved yet.
    Frames(6);
    EXPECT_NEAR(X(), 0, 0.01);
    // These 0.15 s cover the first pass and half of the second. The delay is therefore not
    // repeated between passes, or x would not have reached 50 again.
    Frames(9);  // 0.05 s into the second pass
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(X(), 50, 0.01) << "a restart loop replays from the start value";
    Frames(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(X(), 100);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoSequencePlaysBack) {
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(m_t, 100, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveY(m_t, 100, 0.1f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // The forward pass takes 12 frames, so three are spent going back. The timeline is reversed as
    // a whole: y, which moved last, returns first and x stays at 100.
    Frames(15);  // a quarter into the backward pass: y half-way back
    EXPECT_EQ(X(), 100);
    EXPECT_NEAR(Y(), 50, 0.01);
    Frames(9);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Y(), 0);
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsTweens) {
    Tween inner = MoveX(100, 0.2f, "a");
    Sequence seq = Tweens::NewSequence().Append(inner).AppendCallback(Note("cb"));
    Frames(3);
    // Killing the sequence reaches the tween it holds: its handle goes inactive, and neither its
    // completion nor the following callback is logged.
    seq.Kill();
    const float x = X();
    Frames(20);
    EXPECT_EQ(X(), x);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"a.start"}));
}

TEST_F(SequenceTest, CompletingTheSequenceRunsEverythingInOrder) {
    Sequence seq = Tweens::NewSequence()
                       .Append(MoveX(100, 0.2f, "a"))
                       .AppendCallback(Note("cb"))
                       .Append(MoveX(300, 0.2f, "b"))
                       .OnComplete(Note("seq.done"));
    Frames(2);
    // The first tween has already started, so its start is not logged again. The second has not
    // had a frame yet but still gets both its start and its end, and takes x to 300.
    seq.Complete();
    EXPECT_EQ(X(), 300);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.done", "cb", "b.start", "b.done",
                                             "seq.done"}));
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyRunAndChangesAfterStart) {
    Tween running = Tweens::LocalMoveY(m_t, 100, 1);
    // One frame makes the tween a running one before it is offered to the sequence.
    Frames(1);
    Sequence seq = Tweens::NewSequence().Append(running);
    EXPECT_TRUE(m_engine->log().Contains("Sequence refused"));
    EXPECT_TRUE(running.IsActive()) << "the refused tween runs on by itself";
    // The sequence takes its first frame here, after which appending is refused too, with a
    // different message.
    Frames(1);
    seq.Append(MoveX(10, 0.1f, "late"));
    EXPECT_TRUE(m_engine->log().Contains("Sequence already running"));
}

TEST_F(SequenceTest, NestedSequenceAndADeadTargetInside) {
    auto* doomed = GameObject::Create("doomed");
    Sequence inner = Tweens::NewSequence()
                         .AppendCallback(Note("inner.begin"))
                         .Append(Tweens::LocalMoveX(doomed->transform(), 50, 0.1f))
                         .AppendCallback(Note("inner.end"));
    Tweens::NewSequence()
        .Append(MoveX(100, 0.1f, "a"))
        .Append(inner)
        .Append(MoveX(200, 0.1f, "b"))
        .OnComplete(Note("outer.done"));
    // At 0.133 s the first move has ended at 0.1 s and the inner one is under way.
    Frames(8);  // inside the inner sequence
    Destroy(doomed);
    Frames(20);
    EXPECT_EQ(X(), 200) << "the sequence goes on past a tween whose target died";
    // The inner sequence also goes on: its closing callback runs although the tween before it lost
    // its target.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.done", "inner.begin", "inner.end",
                                             "b.start", "b.done", "outer.done"}));
}

TEST_F(SequenceTest, KillTweensOfReachesNestedTweens) {
    auto* other = GameObject::Create("other");
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(m_t, 100, 0.1f))
        .Append(Tweens::LocalMoveX(other->transform(), 100, 0.1f));
    // No frame has run and this tween is second in line, yet it is already found by its target.
    EXPECT_TRUE(Tweens::IsTweening(other->transform()));
    EXPECT_EQ(Tweens::KillTweensOf(other->transform()), 1);
    // Twenty frames are 0.333 s, past the 0.2 s timeline, so an x of 0 on the other object shows
    // its tween never ran.
    Frames(20);
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(other->transform()->localPosition().x, 0);
    EXPECT_FALSE(Tweens::IsTweening(m_t));
}

}  // namespace
}  // namespace lb
