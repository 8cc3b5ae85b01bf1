// Frame timing, easing, delays, start values and relative tweens.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tween/TweenFixture.h"

namespace lb {
namespace {

using test::TweenTest;

struct TimingCase {
    float delay, duration;
    int endFrame;  // first frame of 1/60 s at or after delay + duration
};

class TweenTimingTest : public TweenTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTimingTest, ReachesEndAndCompletesInTheFirstFrameAtOrAfterTheEnd) {
    const TimingCase c = GetParam();
    int completedIn = -1;
    // The end frame is the total time times 60, rounded up, and at least 1. A delay of 0.05 s plus
    // 0.1 s gives 9, while 0.11 s gives 6.6 and so 7.
    Tweens::LocalMoveX(m_t, 100, c.duration)
        .SetDelay(c.delay)
        .SetEase(Ease::Linear)
        .OnComplete([&] { completedIn = int(Time::frameCount()); });
    // Checks the frames before the end one by one, so an early finish is reported with its frame.
    // For endFrame 1 the loop body does not run and the step below is the first one.
    for (int frame = 1; frame < c.endFrame; ++frame) {
        m_engine->Step(kFrame);
        EXPECT_LT(X(), 100) << "frame " << frame;
        EXPECT_EQ(completedIn, -1) << "frame " << frame;
    }
    m_engine->Step(kFrame);
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(completedIn, c.endFrame);
    // Further frames would overwrite completedIn with a later number if the callback ran a second
    // time.
    Frames(3);
    EXPECT_EQ(completedIn, c.endFrame) << "OnComplete ran again";
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenTimingTest,
                         ::testing::Values(TimingCase{0, 0.1f, 6}, TimingCase{0.05f, 0.1f, 9},
                                           TimingCase{0, 0, 1}, TimingCase{0.1f, 0, 6},
                                           TimingCase{0, 0.11f, 7}));

/// Starts a tween from its Update in a chosen frame.
class StartsTweenInUpdate : public Component {
public:
    // completedIn is borrowed and written later from the tween's callback, so it must outlive both
    // this component and the tween.
    StartsTweenInUpdate(int frame, float duration, int* completedIn)
        : m_frame(frame), m_duration(duration), m_completedIn(completedIn) {}
    void Update() override {
        // The equality test makes this fire once, since the frame count passes m_frame a single
        // time.
        if (Time::frameCount() != m_frame)
            return;
        Tweens::LocalMoveX(transform(), 100, m_duration).OnComplete([this] {
            *m_completedIn = int(Time::frameCount());
        });
    }

private:
    long long m_frame;
    float m_duration;
    int* m_completedIn;
};

// The frame in which the tween is made is its time zero. A 0.1 s tween made in frame 2 ends in
// frame 8, not 7, whereas one made before the first frame is given that frame's full time and ends
// in frame 6.
TEST_F(TweenTest, TweenMadeDuringAFrameCountsFromThatFrame) {
    int completedIn = -1;
    m_go->AddComponent<StartsTweenInUpdate>(2, 0.1f, &completedIn);
    Frames(7);
    EXPECT_EQ(completedIn, -1);
    EXPECT_LT(X(), 100);
    Frames(1);  // frame 8: 6 frames after frame 2
    EXPECT_EQ(completedIn, 8);
    EXPECT_EQ(X(), 100);
}

// OnComplete is attached after the tween is created, so completion has to happen later in frame 3,
// once Update has returned.
TEST_F(TweenTest, ZeroDurationTweenMadeInUpdateCompletesInTheSameFrame) {
    int completedIn = -1;
    m_go->AddComponent<StartsTweenInUpdate>(3, 0.0f, &completedIn);
    Frames(3);
    EXPECT_EQ(completedIn, 3);
    EXPECT_EQ(X(), 100);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    // The duration is 12 frames, so six frames give t = 0.5 and out-quad gives 1 - 0.5 * 0.5 =
    // 0.75. The linear tween below gives 50 at the same point, which tells the two curves apart.
    Tween tw = Tweens::LocalMoveX(m_t, 100, 0.2f);
    Frames(6);  // halfway: out-quad gives 0.75
    EXPECT_NEAR(X(), 75, 0.01);
    Tween linear = Tweens::LocalMoveY(m_t, 100, 0.2f).SetEase(Ease::Linear);
    Frames(6);
    EXPECT_NEAR(m_t->localPosition().y, 50, 0.01);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
    SetX(10);
    // The delay takes frames 1 to 6 and the pass frames 7 to 12. After nine frames the tween is
    // halfway from 50 to 100, which is 75. Had it read its start when created, the result would be
    // 10 + 90 / 2 = 55.
    Tween tw = Tweens::LocalMoveX(m_t, 100, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
    Frames(3);
    EXPECT_FALSE(tw.IsStarted());
    EXPECT_EQ(X(), 10) << "a waiting tween writes nothing";
    SetX(50);   // moved during the delay: the tween starts from here
    Frames(6);  // 0.15 s: halfway through the pass
    EXPECT_TRUE(tw.IsStarted());
    EXPECT_NEAR(X(), 75, 0.01);
}

TEST_F(TweenTest, RelativeTweenAddsToTheStartValue) {
    SetX(10);
    Tweens::LocalMoveX(m_t, 30, 0.1f).SetRelative().SetDelay(0.05f);
    Frames(1);
    // Moves the object while the tween is still in its three-frame delay. The offset is added to
    // the value found when the delay ends, so the result is 20 + 30 = 50 and not 10 + 30 = 40.
    SetX(20);
    Frames(10);
    EXPECT_EQ(X(), 50);

    m_t->SetLocalScale({2, 2, 2});
    // The offset applies per axis: 2 + 1 = 3, 2 - 1 = 1 and 2 + 0 = 2.
    Tweens::Scale(m_t, Vec3{1, -1, 0}, 0.1f).SetRelative();
    Frames(6);
    EXPECT_EQ(m_t->localScale(), (Vec3{3, 1, 2}));
}

TEST_F(TweenTest, ShortcutsWriteTheirProperty) {
    auto* ui = GameObject::CreateUI("ui", m_t);
    RectTransform* rect = ui->rectTransform();
    rect->SetAnchoredPosition({5, 6});
    m_t->SetLocalPosition({1, 2, 3});
    // A single-axis shortcut must leave the other axis as it was, so x stays 5. Out-back
    // overshoots on the way, yet the last write is exactly 200.
    Tweens::AnchorPosY(rect, 200, 0.1f).SetEase(Ease::OutBack);
    Tweens::Move(m_t, Vec3{7, 8, 9}, 0.1f);
    Tweens::Scale(m_t, 0.5f, 0.1f);
    Tweens::ScaleX(ui->transform(), 3, 0.1f);
    Frames(6);
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{5, 200}));
    EXPECT_EQ(m_t->position(), (Vec3{7, 8, 9}));
    EXPECT_EQ(m_t->localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(ui->transform()->localScale(), (Vec3{3, 1, 1}));
}

TEST_F(TweenTest, FadesWriteAlphaAndColour) {
    auto* ui = GameObject::CreateUI("ui");
    auto* group = ui->AddComponent<CanvasGroup>();
    auto* image = ui->AddComponent<Image>();
    auto* text = GameObject::CreateUI("label", ui->transform())->AddComponent<Image>();
    Tweens::Fade(group, 0, 0.1f);
    // Fade changes alpha and keeps the image's white, while ColorTo below replaces the four
    // channels.
    Tweens::Fade(image, 0.5f, 0.1f);
    Tweens::ColorTo(text, Color{1, 0, 0, 0.25f}, 0.1f);
    Frames(6);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_EQ(image->color(), (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(text->color(), (Color{1, 0, 0, 0.25f}));
}

TEST_F(TweenTest, RotateTakesTheShortestWayUnlessRelative) {
    m_t->SetRotationZ(350);
    // The target 10 is taken as 370, the nearest equivalent angle to 350. The value is not wrapped
    // at 360, so the rotation reads 370 at the end.
    Tweens::Rotate(m_t, 10.0f, 0.2f).SetEase(Ease::Linear);
    Frames(6);
    EXPECT_NEAR(m_t->rotationZ(), 360, 0.01) << "350 -> 370, not back through 180";
    Frames(6);
    EXPECT_NEAR(m_t->rotationZ(), 370, 0.01);

    m_t->SetRotationZ(0);
    // A relative turn keeps its full signed amount, so half of -360 is -180. Taken by the shortest
    // way, -360 from 0 would be no turn at all.
    Tweens::Rotate(m_t, -360.0f, 1).SetRelative().SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(m_t->rotationZ(), -180, 0.01);
}

TEST_F(TweenTest, GenericToDrivesAnyValueWithATarget) {
    float f = 0;
    Color c = Color::Black();
    // The getter supplies the start value and the setter receives each new one, so any variable
    // can be driven. The first call passes no target object and the second passes m_go.
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 200, 0.1f);
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color::White().WithAlpha(0), 0.1f, m_go);
    Frames(3);
    EXPECT_GT(f, 0);
    EXPECT_LT(f, 200);
    Frames(3);
    EXPECT_EQ(f, 200);
    EXPECT_EQ(c, (Color{1, 1, 1, 0}));
}

TEST_F(TweenTest, PunchOscillatesAboutTheStartAndEndsOnIt) {
    m_t->SetLocalScale({1, 1, 1});
    float maxOffset = 0, minOffset = 0;
    bool done = false;
    Tweens::PunchScale(m_t, Vec3{0.5f, 0.5f, 0}, 1.0f, 3, 1)
        .SetEase(Ease::Linear)
        .OnUpdate([&] {
            // Samples the offset from the start scale of 1 at each update, since the swing cannot
            // be seen in the final value.
            const float d = m_t->localScale().x - 1;
            maxOffset = std::max(maxOffset, d);
            minOffset = std::min(minOffset, d);
        })
        .OnComplete([&] { done = true; });
    Frames(59);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(m_t->localScale(), (Vec3{1, 1, 1}));
    EXPECT_GT(maxOffset, 0.3f) << "swings towards the punch";
    EXPECT_LT(minOffset, -0.2f) << "and, with elasticity 1, past the start";
}

TEST_F(TweenTest, PunchWithoutElasticityStaysOnThePunchSide) {
    auto* ui = GameObject::CreateUI("panel");
    RectTransform* rect = ui->rectTransform();
    rect->SetAnchoredPosition({3, 4});
    float minOffset = 0, maxOffset = 0;
    // A short punch, six frames long, must still show: it moves at least twice per punch.
    Tweens::PunchAnchorPos(rect, {10, 10}, 0.1f, 15, 0).SetEase(Ease::Linear).OnUpdate([&] {
        minOffset = std::min(minOffset, rect->anchoredPosition().x - 3);
        maxOffset = std::max(maxOffset, rect->anchoredPosition().x - 3);
    });
    Frames(6);
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{3, 4}));
    // minOffset begins at 0, so this fails if any sample fell below the start position.
    EXPECT_GE(minOffset, 0);
    EXPECT_GT(maxOffset, 5);
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndEndsOnTheStart) {
    SetX(5);
    float worst = 0;
    // Records the largest distance from the start, because the path itself is not predictable. It
    // must be above zero, to prove movement, and within the strength of 4 plus a rounding margin.
    Tweens::ShakePosition(m_t, 0.5f, 4.0f).OnUpdate([&] {
        worst = std::max(worst, Vec3::Distance(m_t->localPosition(), {5, 0, 0}));
    });
    Frames(30);
    EXPECT_GT(worst, 0);
    EXPECT_LE(worst, 4.0f + 1e-4f);
    EXPECT_EQ(m_t->localPosition(), (Vec3{5, 0, 0}));
}

TEST_F(TweenTest, NullTransformGivesAnEmptyHandle) {
    // The chained setters must accept an empty handle, so callers need no null check in mid-chain.
    Tween tw = Tweens::Scale(nullptr, 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete([] {});
    EXPECT_FALSE(tw);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(m_engine->log().Contains("Tween refused: the target is null"));
    Frames(1);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so a curve added outside the range from Linear to InOutBounce
    // would not be tested here.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_EQ(EaseValue(Ease(e), 0), 0) << "ease " << e;
        EXPECT_EQ(EaseValue(Ease(e), 1), 1) << "ease " << e;
        // Progress past 1 is held at the end value.
        EXPECT_EQ(EaseValue(Ease(e), 1.5f), 1) << "ease " << e;
    }
    EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutSine, 0.5f), 0.5f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1) << "out-back overshoots";
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0) << "in-back winds up";
    for (float t = 0; t <= 1; t += 0.01f)
        EXPECT_LE(EaseValue(Ease::OutBounce, t), 1 + 1e-6f);
}

}  // namespace
}  // namespace lb
