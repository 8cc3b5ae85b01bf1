// UI helpers: the number counter, AnimatorCallback, AutoDestroy, Tweener and the safe area.

#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/app/AnimatorCallback.h"
#include "game/app/AutoDestroy.h"
#include "game/app/Tweener.h"
#include "game/corelib/KWAnimation.h"
#include "game/corelib/KWSafeAreaUI.h"

namespace lb {
namespace {

// Steps an engine by hand and checks UI helpers by what is visible after a frame: the text shown,
// object states, positions and anchors. Counts, clip waits and tweens move on only when a test
// steps m_engine, so a check before a step sees immediate effects and one after it sees delayed
// ones. A derived fixture adds an animated object with a half-second clip and a counter that the
// callbacks raise. Number formatting is checked without an engine.
class UiHelpers : public test::AppTest {
protected:
    Text* MakeText() { return GameObject::CreateUI("Score")->AddComponent<Text>(); }
    /// The text after each of `frames` frames, skipping frames where it did not change.
    std::vector<std::string> Watch(Text* text, int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            m_engine->Step(1.0f / 60);
            // The first frame's text is recorded even if nothing changed, so a text left alone
            // yields one entry and not an empty list.
            if (shown.empty() || shown.back() != text->text())
                shown.push_back(text->text());
        }
        return shown;
    }
};

// Half a second is 30 frames at 60 a second, and 100 / 30 cut to a whole number is a step of 3.
// After 33 steps the text shows 99; another step would overshoot to 102, so the target itself is
// shown instead.
TEST_F(UiHelpers, CountsZeroToAHundredInStepsOfThreeThenShowsTheTarget) {
    Text* text = MakeText();
    text->SetText("0");
    KWAnimation::Instance()->AnimateNumberUGUI(text, 0, 100, 0.5f, "");
    std::vector<std::string> expected;
    for (int v = 3; v <= 99; v += 3)
        expected.push_back(std::to_string(v));
    expected.push_back("100");
    // One value a frame: 33 steps, then the target in the 34th frame.
    std::vector<std::string> shown;
    // Records every frame without Watch(), so a value that stayed for two frames would fail as
    // well.
    for (int i = 0; i < 34; ++i) {
        m_engine->Step(1.0f / 60);
        shown.push_back(text->text());
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(KWAnimation::Instance()->runningCount(), 0);
}

// A range below 30 would give a step of 0 and never finish, so the step is at least 1, in either
// direction. Equal values do not even rewrite the text: "untouched" stays and is not replaced by
// "5".
TEST_F(UiHelpers, SmallCountsStepByOneAndEqualValuesLeaveTheTextAlone) {
    struct Case {
        int from, to;
        std::vector<std::string> shown;
    };
    for (const Case& c :
         {Case{10, 12, {"11", "12"}}, Case{12, 10, {"11", "10"}}, Case{5, 5, {"untouched"}}}) {
        Text* text = MakeText();
        text->SetText("untouched");
        KWAnimation::Instance()->AnimateNumberUGUI(text, c.from, c.to, 0.5f, "");
        EXPECT_EQ(Watch(text, 10), c.shown) << c.from << " to " << c.to;
    }
}

TEST_F(UiHelpers, ANewerCountReplacesTheRunningOne) {
    Text* text = MakeText();
    KWAnimation* anim = KWAnimation::Instance();
    anim->AnimateNumberUGUI(text, 0, 1000, 0.5f, "");
    m_engine->StepFrames(2);  // 33, 66
    EXPECT_EQ(text->text(), "66");
    anim->AnimateNumberUGUI(text, 500, 510, 0.5f, "");
    // The replaced count is still marked for ending right after the call. The mark has to be gone
    // once the new count is done, or it could end a later one.
    EXPECT_EQ(anim->killCount(), 1);
    const auto shown = Watch(text, 15);
    // The old count would have gone on to 99, so 501 as the first text shows that it wrote nothing
    // after being replaced.
    EXPECT_EQ(shown.front(), "501");
    EXPECT_EQ(shown.back(), "510");
    EXPECT_EQ(anim->runningCount(), 0);
    EXPECT_EQ(anim->killCount(), 0);
}

TEST_F(UiHelpers, ACountOnADestroyedTextEndsQuietly) {
    Text* text = MakeText();
    KWAnimation::Instance()->AnimateNumberUGUI(text, 0, 100, 0.5f, "");
    // The text goes away while its count still has steps to make, so the following frames must
    // cope with a target that no longer exists. Reaching the end without a crash is the whole
    // check.
    Destroy(text->gameObject());
    m_engine->StepFrames(3);
    SUCCEED();
}

TEST(NumberFormat, PlainDigitsSeparatorsAndPadding) {
    EXPECT_EQ(KWAnimation::FormatNumber(-1234, ""), "-1234");
    EXPECT_EQ(KWAnimation::FormatNumber(1234567, "N0"), "1,234,567");
    EXPECT_EQ(KWAnimation::FormatNumber(42, "D5"), "00042");
}

// Its object lives in an ordinary scene and not in the persistent one, so it goes when that scene
// is unloaded.
TEST_F(UiHelpers, KWAnimationIsNotKeptAcrossScenes) {
    KWAnimation* anim = KWAnimation::Instance();
    EXPECT_EQ(KWAnimation::Instance(), anim);
    EXPECT_NE(anim->gameObject()->scene(), &m_engine->scenes().persistentScene());
}

class AnimatorCallbackTest : public UiHelpers {
protected:
    // Objects are created in the constructor, so the base fixture must already have an engine
    // running by then.
    AnimatorCallbackTest() {
        GameObject* go = GameObject::Create("Animated");
        animator = go->AddComponent<Animator>();
        animator->AddClip(AnimationClip("Pop", 0.5f));
        callback = go->AddComponent<AnimatorCallback>();
    }
    Animator* animator = nullptr;
    AnimatorCallback* callback = nullptr;
    int calls = 0;
};

// The checks fall at 0.45 and 0.55 seconds, on either side of the clip's 0.5. The further second
// shows that the callback is not repeated.
TEST_F(AnimatorCallbackTest, CallsBackAfterTheClipsLength) {
    callback->Play("Pop", [&] { ++calls; });
    EXPECT_EQ(animator->currentState(), "Pop");
    m_engine->StepSeconds(0.45f);
    EXPECT_EQ(calls, 0);
    m_engine->StepSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    m_engine->StepSeconds(1);
    EXPECT_EQ(calls, 1);
}

// With no length to wait for, the callback still does not run inside Play(); a caller can rely on
// Play() returning first.
TEST_F(AnimatorCallbackTest, AnUnknownClipCallsBackTheNextFrame) {
    callback->Play("Missing", [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    m_engine->StepFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimatorCallbackTest, WithoutAnAnimatorTheCallbackNeverRuns) {
    auto* lone = GameObject::Create("Lone")->AddComponent<AnimatorCallback>();
    lone->Play("Pop", [&] { ++calls; });
    m_engine->StepSeconds(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(AnimatorCallbackTest, StopCancelsAndASecondPlayRunsTheLatestCallbackTwice) {
    callback->Play("Pop", [&] { calls += 100; });
    callback->Stop();
    m_engine->StepSeconds(1);
    EXPECT_EQ(calls, 0);

    // A second Play() does not cancel the first wait, and both waits share one stored callback.
    // The first ends at 0.5 seconds and the second at 0.75, and each runs the newer callback, so
    // the older one's 100 is never added.
    callback->Play("Pop", [&] { calls += 100; });
    m_engine->StepSeconds(0.25f);
    callback->Play("Pop", [&] { ++calls; });
    m_engine->StepSeconds(0.3f);  // the first wait ends, running the newer callback
    EXPECT_EQ(calls, 1);
    m_engine->StepSeconds(0.3f);
    EXPECT_EQ(calls, 2);
}

// A clip that turns its own object off at its end still calls back, exactly once: with
// frames that land on the end, past it, and with the animator reaching the end a frame or
// more before the wait for the clip's length is over.
TEST_F(AnimatorCallbackTest, AClipThatHidesItsObjectAtItsEndStillCallsBackOnce) {
    auto hiding = std::make_shared<AnimationClip>("Hide", 0.5f);
    // The empty path targets the animator's own object: on at 0 seconds, off at 0.5.
    hiding->AddActive("", {{0.0f, true}, {0.5f, false}});
    animator->AddClip(hiding);
    struct Case {
        float dt, speed;
    };
    // Frames of 0.125 land exactly on 0.5, while frames of 0.3 jump from 0.3 to 0.6. At speed 1.5
    // the clip ends after about 0.33 seconds, well before the wait of 0.5 is over, so the object
    // is already off by then.
    for (const Case c : {Case{0.125f, 1}, Case{0.1f, 1}, Case{0.3f, 1}, Case{1.0f / 60, 1},
                         Case{0.125f, 1.5f}, Case{1.0f / 60, 1.1f}}) {
        animator->speed = c.speed;
        // The case before left the object switched off, so it has to be turned on again before
        // Play().
        animator->gameObject()->SetActive(true);
        calls = 0;
        callback->Play("Hide", [&] { ++calls; });
        // Runs for three times the clip's length, so a second callback would have time to show.
        for (int i = 0; i * c.dt < 1.5f; ++i)
            m_engine->Step(c.dt);
        EXPECT_FALSE(animator->gameObject()->activeSelf()) << "frames of " << c.dt;
        EXPECT_EQ(calls, 1) << "frames of " << c.dt << ", animator speed " << c.speed;
    }
}

TEST_F(UiHelpers, AutoDestroyWithEqualBoundsRemovesItsObjectAfterExactlyThatTime) {
    GameObject* go = GameObject::Create("Shard");
    auto* d = go->AddComponent<AutoDestroy>();
    // Equal bounds leave no spread in the lifetime. They are set after AddComponent() but before
    // the first step, and still take effect.
    d->minTime = d->maxTime = 2;
    Ref<GameObject> ref = go;
    m_engine->StepSeconds(1.95f);
    EXPECT_TRUE(ref);
    m_engine->StepSeconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(UiHelpers, TweenerMovesRelativelyAndEndsWithItsObject) {
    GameObject* go = GameObject::CreateUI("Arrow");
    go->rectTransform()->SetAnchoredPosition({10, 20});
    auto* t = go->AddComponent<Tweener>();
    t->m_tweenType = TweenType::AnchoredPosition;
    t->m_value = {0, 30, 0};
    // The value is added to the start position: y goes from 20 to 50, and x stays at 10 because
    // its offset is 0.
    t->m_isRelative = true;
    t->m_duration = 0.5f;
    t->m_easeType = Ease::Linear;
    m_engine->StepSeconds(0.6f);
    EXPECT_NEAR(go->rectTransform()->anchoredPosition().y, 50, 1e-3);
    EXPECT_NEAR(go->rectTransform()->anchoredPosition().x, 10, 1e-3);

    auto* loop = GameObject::Create("Spinner")->AddComponent<Tweener>();
    loop->m_tweenType = TweenType::Scale;
    loop->m_value = {2, 2, 1};
    // A looping tween has no end of its own, so destroying its object is what must stop it. The
    // final count of 0 also covers the finished move above.
    loop->m_isLoop = true;
    m_engine->StepFrames(2);
    EXPECT_TRUE(Tweens::IsTweening(loop->transform()));
    Destroy(loop->gameObject());
    m_engine->StepFrames(2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(UiHelpers, TheWholeScreenSafeAreaLeavesAnchorsAlone) {
    GameObject* go = GameObject::CreateUI("TopBar");
    go->rectTransform()->SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
    auto* safe = go->AddComponent<KWSafeAreaUI>();
    (void)safe;
    // No frame has been stepped since AddComponent(), so this covers what the component does on
    // being added.
    EXPECT_EQ(go->rectTransform()->anchorMin(), (Vec2{0.1f, 0.2f}));
    EXPECT_EQ(go->rectTransform()->anchorMax(), (Vec2{0.9f, 0.8f}));
}

}  // namespace
}  // namespace lb
