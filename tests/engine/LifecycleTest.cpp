// Lifecycle order, activation, destruction during iteration and Ref liveness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

/// Records which hooks ran, in order, into a shared journal.
class Recorder : public Component {
public:
    // The journal is borrowed, not owned, and must outlive the component because OnDestroy writes
    // to it too. The tag goes before each hook name, so \"a.\" gives \"a.Awake\" and several
    // recorders can share one journal.
    explicit Recorder(std::vector<std::string>* journal, std::string tag = "")
        : m_journal(journal), m_tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus1" : "Focus0"); }

private:
    void Note(const char* hook) { m_journal->push_back(m_tag + hook); }
    std::vector<std::string>* m_journal;
    std::string m_tag;
};

// The journal outlives the engine, whose teardown still runs OnDestroy hooks.
class LifecycleTest : public test::EngineTest {
protected:
    // Members of this class die before those of its base, so without this reset the journal would
    // be gone while the engine was still shutting down.
    ~LifecycleTest() override { m_engine.reset(); }
    std::vector<std::string> j;
};

// Awake and OnEnable run inside AddComponent when the object is active, while Start waits for the
// first step. Start runs once, so the second step's journal lacks it.
TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&j);
    EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable"}));
    j.clear();
    m_engine->Step(0.02f);
    EXPECT_EQ(j, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate"}));
    j.clear();
    m_engine->Step(0.01f);  // less than a physics step: no FixedUpdate
    EXPECT_EQ(j, (std::vector<std::string>{"Update", "LateUpdate"}));
}

// Adding a component to an inactive object runs no hook, and stepping does not change that.
// Activation then runs Awake and OnEnable within the SetActive call. Going off and on again adds
// OnDisable and OnEnable but no second Awake.
TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivation) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>(&j);
    m_engine->Step(0.02f);
    EXPECT_TRUE(j.empty());
    go->SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>(&j, "c.");
    parent->SetActive(false);
    // The child's own flag stays set while its parent is off; only the combined state turns false.
    // That is why turning the parent on again also brings the child back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

/// Destroys a list of objects in its Update.
class Destroyer : public Component {
public:
    // Refs do not keep their objects alive; they read as null once the objects are destroyed.
    std::vector<Ref<GameObject>> victims;
    void Update() override {
        for (auto& v : victims)
            Destroy(v.get());
    }
};

TEST_F(LifecycleTest, DestroyDuringUpdateIsSafeAndDetachesAtOnce) {
    auto* parent = GameObject::Create("p");
    // Created before the recorders on purpose: its Update comes first, so the victims die while
    // the engine still has them ahead in the same pass.
    auto* killer = GameObject::Create("k")->AddComponent<Destroyer>();
    auto* a = GameObject::Create("a", parent->transform());
    auto* b = GameObject::Create("b", parent->transform());
    a->AddComponent<Recorder>(&j, "a.");
    b->AddComponent<Recorder>(&j, "b.");
    killer->victims = {a, b};
    Ref<GameObject> ra = a;
    m_engine->Step(0.001f);  // a and b run Start, then are destroyed in the killer's Update
    EXPECT_FALSE(ra);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    // b came after the killer in the registry and is skipped once dead.
    EXPECT_EQ(std::count(j.begin(), j.end(), "b.Update"), 0);
    // Exactly one call each, although the objects were destroyed in the middle of the pass that
    // was visiting them.
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.OnDestroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b.OnDestroy"), 1);
}

// The Ref here is to the child's Transform, so destroying an object also clears Refs to its
// components. Both effects show before any step, and the next frame leaves the Ref null.
TEST_F(LifecycleTest, RefTurnsNullAndChildCountChangesAtOnce) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    Ref<Transform> t = child->transform();
    Destroy(child);
    EXPECT_FALSE(t);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    m_engine->Step(0.01f);
    EXPECT_FALSE(t);
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> r = go;
    // Due at 0.5 s: the object is still there after 0.4 s and gone after 0.4 + 0.2 = 0.6 s.
    Destroy(go, 0.5f);
    m_engine->StepSeconds(0.4f);
    EXPECT_TRUE(r);
    m_engine->StepSeconds(0.2f);
    EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, FocusReachesEveryLiveComponent) {
    GameObject::Create("a")->AddComponent<Recorder>(&j);
    // Drops the Awake and OnEnable entries left by AddComponent, so that only the focus hook
    // remains. SendFocus calls it directly, with no step needed.
    j.clear();
    m_engine->SendFocus(false);
    EXPECT_EQ(j, (std::vector<std::string>{"Focus0"}));
}

// An asynchronous load advances with the steps: progress is 0 when requested, 0.9 after the first
// step and done after the second. The new objects' hooks run in that second step, from Awake
// through LateUpdate.
TEST_F(LifecycleTest, SceneObjectsWakeAtActivationAndPersistentOnesSurvive) {
    Ref<GameObject> kept;
    // The builder captures the test's locals by reference, so the scene may be loaded only while
    // this test body runs.
    m_engine->scenes().RegisterScene("One", [&](Scene&) {
        auto* a = GameObject::Create("a");
        a->AddComponent<Recorder>(&j, "a.");
        EXPECT_TRUE(j.empty());  // no hooks while the scene is being built
        auto* k = GameObject::Create("keep");
        GameObject::DontDestroyOnLoad(k);
        kept = k;
    });
    m_engine->scenes().RegisterScene("Two", [](Scene&) { GameObject::Create("b"); });
    auto op = m_engine->scenes().LoadSceneAsync("One");
    ASSERT_TRUE(op);
    EXPECT_FLOAT_EQ(op->progress, 0);
    m_engine->Step(0.005f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    m_engine->Step(0.005f);
    EXPECT_TRUE(op->isDone);
    // There is no FixedUpdate because the two steps add up to 0.005 + 0.005 = 0.01 s, less than a
    // physics step.
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                           "a.LateUpdate"}));
    // The direct load takes effect before it returns: without another step the old scene's object
    // can no longer be found, the new one can, and the persistent object is still alive.
    ASSERT_TRUE(m_engine->scenes().LoadScene("Two"));
    EXPECT_TRUE(kept);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_NE(GameObject::Find("b"), nullptr);
}

TEST_F(LifecycleTest, SetParentKeepsWorldPosition) {
    auto* p = GameObject::Create("p");
    p->transform()->SetLocalPosition({100, 50});
    p->transform()->SetLocalScale({2, 2, 1});
    auto* c = GameObject::Create("c");
    c->transform()->SetPosition({10, 10});
    // Keeping the world placement recomputes the local values: (10 - 100) / 2 = -45 for x, and 1 /
    // 2 = 0.5 for the scale.
    c->transform()->SetParent(p->transform(), true);
    EXPECT_NEAR(c->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(c->transform()->localPosition().x, -45, 1e-4);
    EXPECT_NEAR(c->transform()->localScale().x, 0.5f, 1e-6);
    auto* d = GameObject::Create("d");
    d->transform()->SetLocalPosition({1, 1});
    // Without it the local values stay and the world position moves instead: 100 + 2 * 1 = 102.
    d->transform()->SetParent(p->transform(), false);
    EXPECT_NEAR(d->transform()->position().x, 102, 1e-4);
    // A new child goes to the end, after the one attached before it, until it is moved to the
    // front.
    EXPECT_EQ(d->transform()->GetSiblingIndex(), 1);
    d->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), d->transform());
}

}  // namespace
}  // namespace lb
