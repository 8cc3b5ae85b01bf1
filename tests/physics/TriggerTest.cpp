// Trigger enter / stay / exit across physics steps, with hooks that change the world.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

using Journal = std::vector<std::string>;

/// Writes "<object> Enter <other>" and so on for each trigger hook, and may run an action.
class TriggerRecorder : public Component {
public:
    explicit TriggerRecorder(Journal* j) : m_journal(j) {}
    std::function<void(const std::string& hook, BoxCollider2D* other)> onHook;

    void OnTriggerEnter2D(BoxCollider2D* other) override { Note("Enter", other); }
    void OnTriggerStay2D(BoxCollider2D* other) override { Note("Stay", other); }
    void OnTriggerExit2D(BoxCollider2D* other) override { Note("Exit", other); }

private:
    void Note(const std::string& hook, BoxCollider2D* other) {
        m_journal->push_back(name() + " " + hook + " " + (other ? other->name() : "null"));
        if (onHook)
            onHook(hook, other);
    }
    Journal* m_journal;
};

class TriggerTest : public test::EngineTest {
protected:
    ~TriggerTest() override { m_engine.reset(); }

    BoxCollider2D* Make(const std::string& name, Vec2 pos, bool trigger) {
        auto* go = GameObject::Create(name);
        go->transform()->SetLocalPosition(pos);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = {10, 10};
        box->isTrigger = trigger;
        go->AddComponent<TriggerRecorder>(&j);
        return box;
    }
    /// One physics step, and what it reported.
    Journal PhysicsStep() {
        j.clear();
        m_engine->physics().Step();
        return j;
    }
    Journal j;
};

TEST_F(TriggerTest, EnterStayExitAcrossSteps) {
    BoxCollider2D* t = Make("t", {0, 0}, true);
    BoxCollider2D* b = Make("b", {100, 0}, false);
    EXPECT_EQ(PhysicsStep(), Journal{});
    b->transform()->SetLocalPosition({9, 0});
    EXPECT_EQ(PhysicsStep(), (Journal{"t Enter b", "b Enter t"}));
    EXPECT_EQ(PhysicsStep(), (Journal{"t Stay b", "b Stay t"}));
    b->transform()->SetLocalPosition({10, 0});  // edges touching only
    EXPECT_EQ(PhysicsStep(), (Journal{"t Exit b", "b Exit t"}));
    EXPECT_EQ(PhysicsStep(), Journal{});
    (void)t;
}

TEST_F(TriggerTest, FrameLoopStepsTheWorldAfterFixedUpdate) {
    Make("t", {0, 0}, true);
    Make("b", {5, 5}, false);
    m_engine->Step(0.02f);
    EXPECT_EQ(j, (Journal{"t Enter b", "b Enter t"}));
    j.clear();
    m_engine->Step(0.01f);  // no physics step in this frame
    EXPECT_EQ(j, Journal{});
}

TEST_F(TriggerTest, SolidPairsAndOneObjectsCollidersDoNotReport) {
    Make("a", {0, 0}, false);
    BoxCollider2D* b = Make("b", {1, 0}, false);
    auto* extra = b->gameObject()->AddComponent<BoxCollider2D>();
    extra->isTrigger = true;
    extra->size = {10, 10};
    // b's own trigger overlaps a (a pair) and b's solid box (same object: no pair).
    EXPECT_EQ(PhysicsStep(), (Journal{"a Enter b", "b Enter a"}));
}

TEST_F(TriggerTest, RotatedBoxesOverlapOnlyWhereTheyReallyDo) {
    BoxCollider2D* t = Make("t", {0, 0}, true);
    BoxCollider2D* b = Make("b", {12, 0}, false);
    EXPECT_EQ(PhysicsStep(), Journal{});              // 10-wide boxes 12 apart
    b->transform()->SetLocalEulerAngles({0, 0, 45});  // its corner now reaches x = 12 - 7.07
    EXPECT_EQ(PhysicsStep(), (Journal{"t Enter b", "b Enter t"}));
    (void)t;
}

TEST_F(TriggerTest, SwitchedOffColliderSendsExitThenEntersAgain) {
    Make("t", {0, 0}, true);
    BoxCollider2D* b = Make("b", {0, 0}, false);
    PhysicsStep();
    b->SetEnabled(false);
    EXPECT_EQ(PhysicsStep(), (Journal{"t Exit b", "b Exit t"}));
    EXPECT_EQ(PhysicsStep(), Journal{});
    b->SetEnabled(true);
    EXPECT_EQ(PhysicsStep(), (Journal{"t Enter b", "b Enter t"}));
    // Off and on again between two steps still ends the old contact.
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_EQ(PhysicsStep(), (Journal{"t Exit b", "b Exit t", "t Enter b", "b Enter t"}));
    b->gameObject()->SetActive(false);  // an inactive object hears nothing
    EXPECT_EQ(PhysicsStep(), (Journal{"t Exit b"}));
}

TEST_F(TriggerTest, HookDestroyingTheOtherObjectIsSafe) {
    BoxCollider2D* t = Make("t", {0, 0}, true);
    Make("b", {3, 0}, false);
    Make("c", {-3, 0}, false);
    t->gameObject()->GetComponent<TriggerRecorder>()->onHook = [](const std::string& hook,
                                                                  BoxCollider2D* other) {
        if (hook == "Enter" && other)
            Destroy(other->gameObject());
    };
    // t hears both entries and removes both; neither destroyed object hears anything more.
    EXPECT_EQ(PhysicsStep(), (Journal{"t Enter b", "t Enter c"}));
    m_engine->Step(0.001f);  // frees the destroyed objects (no physics step)
    EXPECT_EQ(PhysicsStep(), (Journal{"t Exit null", "t Exit null"}));
    EXPECT_EQ(PhysicsStep(), Journal{});
}

TEST_F(TriggerTest, HookDestroyingAnObjectLaterInTheStepDropsItsEntry) {
    BoxCollider2D* t = Make("t", {0, 0}, true);
    BoxCollider2D* b = Make("b", {3, 0}, false);
    Make("c", {-3, 0}, false);
    // b is reported first (registered earlier); its hook destroys c, whose entry never shows.
    b->gameObject()->GetComponent<TriggerRecorder>()->onHook = [](const std::string& hook,
                                                                  BoxCollider2D*) {
        if (hook == "Enter")
            Destroy(GameObject::Find("c"));
    };
    EXPECT_EQ(PhysicsStep(), (Journal{"t Enter b", "b Enter t"}));
    EXPECT_EQ(PhysicsStep(), (Journal{"t Stay b", "b Stay t"}));
    // A hook destroying its own object mid-step.
    t->gameObject()->GetComponent<TriggerRecorder>()->onHook =
        [t](const std::string&, BoxCollider2D*) { Destroy(t->gameObject()); };
    EXPECT_EQ(PhysicsStep(), (Journal{"t Stay b"}));
    EXPECT_EQ(PhysicsStep(), (Journal{"b Exit null"}));
}

}  // namespace
}  // namespace lb
