// KWSingleton: one live instance per type, created on demand, kept across scene loads,
// forgotten when the app quits.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/corelib/KWSingleton.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

// Drives a minimal singleton type through creation, duplicates, scene loads and quitting, and
// checks which object survives. Instance() returns the stored object, else searches for a live
// one, else creates one in the persistent scene; after a quit the last step is barred. A copy that
// appears while another instance is stored destroys its own object.
class Probe : public KWSingleton<Probe> {
public:
    static constexpr std::string_view TypeName() { return "Probe"; }
};

class KWSingletonTest : public test::EngineTest {
protected:
    int LiveProbes() { return int(m_engine->FindObjectsOfType<Probe>().size()); }
    Scene& Persistent() { return m_engine->scenes().persistentScene(); }
    /// Registers a scene holding one object "placed" with a Probe on it.
    void RegisterSceneWithProbe(const std::string& name) {
        // The Probe is added when the scene is built, so loading a second such scene puts a copy
        // next to the kept one.
        m_engine->scenes().RegisterScene(
            name, [](Scene&) { GameObject::Create("placed")->AddComponent<Probe>(); });
    }
};

TEST_F(KWSingletonTest, AccessorCreatesOnceOnAKeptObjectNamedAfterTheType) {
    Probe* p = Probe::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject()->name(), "Probe");
    EXPECT_EQ(p->gameObject()->scene(), &Persistent());
    EXPECT_EQ(Probe::Instance(), p);
    p->Touch();
    EXPECT_EQ(LiveProbes(), 1);
}

TEST_F(KWSingletonTest, ALaterCopyDestroysItsWholeObjectWhenCreated) {
    Probe* first = Probe::Instance();
    GameObject* other = GameObject::Create("other");
    GameObject* child = GameObject::Create("child", other->transform());
    other->AddComponent<Probe>();
    // No step comes in between: the copy is gone by the time AddComponent() returns, and it takes
    // its object's children with it.
    EXPECT_FALSE(other->alive());
    EXPECT_FALSE(child->alive());
    EXPECT_EQ(Probe::Instance(), first);
    EXPECT_EQ(LiveProbes(), 1);
}

TEST_F(KWSingletonTest, APlacedInstanceIsFoundAndSurvivesTheNextSceneWhoseCopyDies) {
    RegisterSceneWithProbe("A");
    RegisterSceneWithProbe("B");
    ASSERT_TRUE(m_engine->scenes().LoadScene("A"));
    Probe* placed = Probe::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject()->name(), "placed");  // found, not created

    ASSERT_TRUE(m_engine->scenes().LoadScene("B"));
    m_engine->Step(1.0f / 60);
    ASSERT_TRUE(placed->alive());
    EXPECT_EQ(Probe::Instance(), placed);
    EXPECT_EQ(LiveProbes(), 1);
}

TEST_F(KWSingletonTest, CreatedWhileASceneIsBuiltItKeepsItselfAtActivation) {
    Probe* built = nullptr;
    // The instance is first asked for while the scene is still being built. Activation must not
    // then mistake it for a second copy and destroy it.
    m_engine->scenes().RegisterScene("C", [&built](Scene&) { built = Probe::Instance(); });
    ASSERT_TRUE(m_engine->scenes().LoadScene("C"));
    ASSERT_NE(built, nullptr);
    ASSERT_TRUE(built->alive());
    EXPECT_EQ(Probe::Instance(), built);
    EXPECT_EQ(built->gameObject()->scene(), &Persistent());
    EXPECT_EQ(LiveProbes(), 1);
}

TEST_F(KWSingletonTest, QuittingForgetsTheInstanceAndCreatesNothingAfterwards) {
    Probe* p = Probe::Instance();
    // Quitting drops the stored pointer but not the object, so the next call finds it by
    // searching. Once the object is destroyed, the result is null and nothing is created.
    m_engine->SendQuit();
    EXPECT_EQ(Probe::Instance(), p);  // still alive: found again, nothing new
    Object::Destroy(p->gameObject());
    m_engine->Step(1.0f / 60);
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(GameObject::Find("Probe"), nullptr);
}

TEST_F(KWSingletonTest, QuittingForgetsAnInstanceThatCannotBeFoundAgain) {
    Probe* p = Probe::Instance();
    // The search passes over inactive objects, so only the stored pointer leads to this one. After
    // the quit it is out of reach, though still alive.
    p->gameObject()->SetActive(false);
    EXPECT_EQ(Probe::Instance(), p);  // stored: still the instance while inactive
    m_engine->SendQuit();
    EXPECT_EQ(Probe::Instance(), nullptr);  // forgotten, not findable, nothing new
    EXPECT_TRUE(p->alive());
}

TEST_F(KWSingletonTest, ANewEngineStartsAfresh) {
    Probe::Instance();
    m_engine->SendQuit();
    // The bar on creating instances must end with the old engine, or each later test would get
    // null.
    Restart();
    Probe* p = Probe::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->alive());
    EXPECT_EQ(GameObject::Find("Probe"), p->gameObject());
}

}  // namespace
}  // namespace lb
