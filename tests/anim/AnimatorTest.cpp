// Animator: track sampling frame by frame, event timing, restarts, loops and safe destruction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

using Journal = std::vector<std::string>;

// Gives each test a UI root with an Animator on it and a journal for the events that ran, in the
// order they ran.
class AnimatorTest : public test::EngineTest {
protected:
    AnimatorTest() {
        // The base fixture is built first, so an engine is there to hold the object.
        root = GameObject::CreateUI("Root");
        animator = root->AddComponent<Animator>();
    }
    GameObject* Child(const std::string& name, GameObject* parent) {
        return GameObject::CreateUI(name, parent->transform());
    }
    /// Adds an event at `time` that notes its label and the frame it ran in.
    void Note(AnimationClip& clip, float time, std::string label) {
        clip.AddEvent(
            time, [this, label] { j.push_back(label + "@" + std::to_string(Time::frameCount())); });
    }
    // Plain pointers that own nothing: after a test destroys the root, neither may be used again.
    GameObject* root;
    Animator* animator;
    Journal j;
};

TEST_F(AnimatorTest, TracksFollowTheirKeysFrameByFrame) {
    GameObject* panel = Child("Panel", root);
    GameObject* title = Child("Title", panel);
    GameObject* flag = Child("Flag", panel);
    AnimationClip clip("Move", 1);
    // Paths start at the animator's own object: the empty path is the root and "Panel/Title" goes
    // down by child names.
    clip.AddPosition("", {{0, Vec3{0, 0, 0}}, {1, Vec3{100, -20, 0}}})
        .AddRotationZ("", {{0, 0.f}, {1, 90.f}})
        .AddScale("Panel", {{0, Vec3{0, 0, 1}}, {0.5f, Vec3{1, 2, 1}}})
        .AddAnchoredPosition("Panel/Title", {{0.5f, Vec2{0, 0}}, {1, Vec2{0, 50}}})
        .AddActive("Panel/Flag", {{0, false}, {0.5f, true}, {0.75f, false}});
    animator->AddClip(std::move(clip));
    animator->Play("Move");

    struct Expect {
        float x, rot, scaleY, titleY;
        bool flagOn;
    };
    // The frame of Play shows the first pose; each later frame moves on 0.25 s.
    const Expect frames[] = {{0, 0, 0, 0, false},
                             {25, 22.5f, 1, 0, false},
                             {50, 45, 2, 0, true},
                             {75, 67.5f, 2, 25, false},
                             {100, 90, 2, 50, false}};
    for (int f = 0; f < 5; ++f) {
        m_engine->Step(0.25f);
        const Expect& e = frames[f];
        EXPECT_NEAR(root->transform()->localPosition().x, e.x, 1e-3) << "frame " << f;
        EXPECT_NEAR(root->transform()->localEulerAngles().z, e.rot, 1e-3) << "frame " << f;
        EXPECT_NEAR(panel->transform()->localScale().y, e.scaleY, 1e-3) << "frame " << f;
        EXPECT_NEAR(title->rectTransform()->anchoredPosition().y, e.titleY, 1e-3) << "frame " << f;
        EXPECT_EQ(flag->activeSelf(), e.flagOn) << "frame " << f;
    }
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_DOUBLE_EQ(animator->normalizedTime(), 1.0);
    // A finished clip no longer writes its pose.
    root->transform()->SetLocalPosition({7, 0, 0});
    m_engine->Step(0.25f);
    EXPECT_EQ(root->transform()->localPosition().x, 7);
}

TEST_F(AnimatorTest, AlphaGoesToTheCanvasGroupElseTheGraphic) {
    // Has both a group and an image, so the test can tell which of the two the alpha track writes
    // to.
    GameObject* grouped = Child("Grouped", root);
    auto* group = grouped->AddComponent<CanvasGroup>();
    auto* groupedImage = grouped->AddComponent<Image>();
    auto* plain = Child("Plain", root)->AddComponent<Image>();
    auto* tinted = Child("Tinted", root)->AddComponent<Image>();
    // A colour other than white shows that an alpha track changes only the alpha.
    plain->SetColor({1, 0, 0, 1});
    AnimationClip clip("Fade", 1);
    clip.AddAlpha("Grouped", {{0, 1.f}, {1, 0.f}})
        .AddAlpha("Plain", {{0, 1.f}, {1, 0.f}})
        .AddColor("Tinted", {{0, Color{0, 0, 0, 1}}, {1, Color{1, 0.5f, 0, 0}}});
    animator->AddClip(std::move(clip));
    animator->Play("Fade");
    // The first step after Play shows the start pose whatever its length, so two steps of 0.5 s
    // put the head at 0.5 s, not 1 s.
    m_engine->Step(0.5f);  // start pose
    m_engine->Step(0.5f);  // half way
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4);
    EXPECT_EQ(groupedImage->color().a, 1.0f);
    EXPECT_EQ(plain->color(), (Color{1, 0, 0, 0.5f}));  // the tint keeps its colour
    // A colour track writes all four channels: half way, red is 0.5, green 0.25, and alpha has
    // fallen from 1 to 0.5.
    EXPECT_EQ(tinted->color(), (Color{0.5f, 0.25f, 0, 0.5f}));
}

TEST_F(AnimatorTest, EventsFireOnceWhenThePlayHeadReachesThem) {
    AnimationClip clip("Intro", 1);
    Note(clip, 0, "start");
    Note(clip, 0.5f, "middle");
    Note(clip, 1, "end");
    Note(clip, 5, "past the end");  // clamped to the end
    animator->AddClip(std::move(clip));
    animator->Play("Intro");
    // 90 frames run half a second past the clip's end, so an event that fired twice would show up
    // in the journal.
    m_engine->StepFrames(90);
    // Frame 1 plays the start; frame 1 + 30 reaches 0.5 s, frame 1 + 60 the end.
    EXPECT_EQ(j, (Journal{"start@1", "middle@31", "end@61", "past the end@61"}));
}

TEST_F(AnimatorTest, PlayRestartsFromTheStartAndCanStartMidway) {
    AnimationClip clip("Move", 1);
    clip.AddPosition("", {{0, Vec3{0, 0, 0}}, {1, Vec3{100, 0, 0}}});
    Note(clip, 0, "start");
    Note(clip, 0.5f, "middle");
    animator->AddClip(std::move(clip));
    animator->Play("Move");
    m_engine->StepFrames(3, 0.25f);  // heads at 0, 0.25, 0.5
    EXPECT_EQ(j, (Journal{"start@1", "middle@3"}));
    animator->Play("Move");
    // The time goes back at once, but the start pose and the event at 0 wait for the next step,
    // hence "start@4" and not "start@3".
    EXPECT_EQ(animator->time(), 0);
    m_engine->Step(0.25f);
    EXPECT_EQ(root->transform()->localPosition().x, 0);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(j.back(), "start@4");

    j.clear();
    // The clip is 1 s long, so starting at 0.5 puts the head exactly on "middle", and x is half of
    // 100.
    animator->Play("Move", 0, 0.5f);  // the event at the starting time fires, earlier ones not
    m_engine->Step(0.25f);
    EXPECT_EQ(j, (Journal{"middle@5"}));
    EXPECT_EQ(root->transform()->localPosition().x, 50);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsEveryLoop) {
    AnimationClip clip("Spin", 0.5f, true);
    clip.AddRotationZ("", {{0, 0.f}, {0.5f, 180.f}});
    int starts = 0, quarters = 0;
    clip.AddEvent(0, [&] { ++starts; });
    clip.AddEvent(0.25f, [&] { ++quarters; });
    animator->AddClip(std::move(clip));
    animator->Play("Spin");
    // This step only shows the start pose, so the ten after it bring the head to 1.0 s.
    m_engine->StepFrames(1, 0.1f);
    m_engine->StepFrames(10, 0.1f);  // 1 s: two whole loops
    EXPECT_EQ(starts, 3);            // at 0, 0.5 and 1.0
    // At 0.25 s and 0.75 s.
    EXPECT_EQ(quarters, 2);
    EXPECT_TRUE(animator->IsPlaying());
    // Whole loops are counted as well: 1.0 s over a length of 0.5 s gives 2, not 0.
    EXPECT_NEAR(animator->normalizedTime(), 2.0, 1e-4);
    // The head goes from 1.0 s to 2.35 s. It passes starts at 1.5 and 2.0, and quarters at 1.25,
    // 1.75 and 2.25, so no event is lost in a long frame.
    m_engine->Step(1.35f);  // one big frame: through two more loops
    EXPECT_EQ(starts, 5);
    EXPECT_EQ(quarters, 5);
    // 2.35 s is four loops and 0.35 s, and 0.35 / 0.5 * 180 = 126 degrees.
    EXPECT_NEAR(root->transform()->localEulerAngles().z, 126, 1e-2);  // 0.35 s into a loop
}

TEST_F(AnimatorTest, EventDestroyingTheObjectStopsTheRest) {
    AnimationClip clip("Bye", 1);
    clip.AddEvent(0.5f, [](Animator& a) { Destroy(a.gameObject()); });
    // Set for the same time as the destroying event and added after it, so it would run next in
    // the same frame if the animator did not stop.
    Note(clip, 0.5f, "after");
    animator->AddClip(std::move(clip));
    // A Ref turns false once its object is destroyed, so it can be asked where the plain root
    // pointer cannot.
    Ref<GameObject> ref(root);
    animator->Play("Bye");
    m_engine->StepFrames(2, 0.5f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(j.empty());
    // Further frames show that the engine runs on without the destroyed animator.
    m_engine->StepFrames(3, 0.5f);
}

/// Notes the named events it receives.
class EventSink : public Component, public AnimationEventReceiver {
public:
    // The journal is borrowed and has to outlive the sink.
    explicit EventSink(Journal* j) : m_journal(j) {}
    void OnAnimationEvent(const std::string& name, const std::string& parameter) override {
        // An event added without a parameter arrives with an empty one, so it is noted as
        // "Impact:".
        m_journal->push_back(name + ":" + parameter);
    }

private:
    Journal* m_journal;
};

TEST_F(AnimatorTest, NamedEventsGoToTheHandlerElseTheReceivers) {
    AnimationClip clip("Sounds", 1);
    clip.AddEvent(0.2f, "PlaySound", "pop").AddEvent(0.4f, "Impact").AddEvent(0.6f, "Nobody");
    animator->AddClip(std::move(clip));
    // A handler takes its event away from the receivers: the sink would otherwise also note
    // "PlaySound:pop".
    animator->SetEventHandler("PlaySound", [this](const std::string& p) { j.push_back("h:" + p); });
    root->AddComponent<EventSink>(&j);
    animator->Play("Sounds");
    // The first frame stands at 0, so six frames of 0.2 s bring the head to 1.0 s, past all three
    // events.
    m_engine->StepFrames(6, 0.2f);
    EXPECT_EQ(j, (Journal{"h:pop", "Impact:", "Nobody:"}));

    // Removes only the sink; the animator, its clip and the PlaySound handler stay for the second
    // play.
    Destroy(root->GetComponent<EventSink>());
    // Cleared so that the warning found below must come from the second play.
    m_engine->log().ClearEntries();
    animator->Play("Sounds");
    m_engine->StepFrames(6, 0.2f);
    EXPECT_TRUE(m_engine->log().Contains("Animation event \"Nobody\" has no receiver"));
}

TEST_F(AnimatorTest, ClipLookupUnknownStatesSpeedAndDisabling) {
    animator->AddClip(AnimationClip("Short", 0.5f));
    // A clip can also be handed over as a shared pointer; both kinds are found by name in the same
    // list.
    animator->AddClip(std::make_shared<const AnimationClip>("Long", 2.0f));
    ASSERT_NE(animator->GetClip("Long"), nullptr);
    EXPECT_EQ(animator->GetClip("Long")->length(), 2.0f);
    EXPECT_EQ(animator->GetClip("Missing"), nullptr);
    EXPECT_EQ(animator->runtimeClips().size(), 2u);

    animator->Play("Long");
    // Uses up the start-pose frame, so its 0.1 s does not move the head.
    m_engine->Step(0.1f);
    animator->Play("Missing");  // logged, the current state plays on
    EXPECT_TRUE(m_engine->log().Contains("Animator has no state named \"Missing\""));
    EXPECT_EQ(animator->currentState(), "Long");

    animator->speed = 2;
    m_engine->Step(0.25f);
    // 0.25 s at double speed moves the head 0.5 s from 0.
    EXPECT_NEAR(animator->time(), 0.5, 1e-6);
    animator->SetEnabled(false);
    // While disabled the head stands still, and this time is not made up after enabling.
    m_engine->Step(0.25f);
    EXPECT_NEAR(animator->time(), 0.5, 1e-6);
    animator->SetEnabled(true);
    // 0.5 + 2 * 0.75 = 2.0 s, exactly the clip's length, so it finishes here.
    m_engine->Step(0.75f);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->time(), 2.0);
}

}  // namespace
}  // namespace lb
