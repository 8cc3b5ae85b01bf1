// Point queries against oriented, scaled and switched-off box colliders, and which hit is on top.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

// The tests move, turn and switch boxes and then query without stepping the engine, so they also
// require OverlapPoint to see such changes at once.
class OverlapPointTest : public test::EngineTest {
protected:
    PhysicsWorld& world() { return m_engine->physics(); }

    // The position is local: under a parent, the parent's scale and position apply to it as well.
    BoxCollider2D* MakeBox(const std::string& name, Vec2 pos, Vec2 size,
                           Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(pos);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
    // Turns a miss into "none", so no test object should carry that name.
    std::string HitName(Vec2 p) {
        BoxCollider2D* hit = world().OverlapPoint(p);
        return hit ? hit->name() : "none";
    }
};

TEST_F(OverlapPointTest, PointsAgainstTransformedBox) {
    struct Case {
        const char* what;
        float rotation;
        Vec3 scale;
        Vec2 point;
        bool hit;
    };
    // A 20 x 10 box centred 5 units right of its object at (100, 50).
    const Case cases[] = {
        {"centre", 0, {1, 1, 1}, {105, 50}, true},
        {"right edge", 0, {1, 1, 1}, {115, 50}, true},
        {"just past the right edge", 0, {1, 1, 1}, {115.5f, 50}, false},
        {"object origin, left of the offset box", 0, {1, 1, 1}, {94, 50}, false},
        {"above when flat", 0, {1, 1, 1}, {100, 60}, false},
        {"above once turned 90 degrees", 90, {1, 1, 1}, {100, 64}, true},
        {"right once turned 90 degrees", 90, {1, 1, 1}, {110, 55}, false},
        {"stretched twice as wide", 0, {2, 1, 1}, {129, 50}, true},
        {"squashed to nothing", 0, {0, 1, 1}, {100, 50}, false},
    };
    // Flat, the box spans x 95 to 115 and y 45 to 55, edges included. Turned 90 degrees, its
    // offset becomes (0, 5), giving x 95 to 105 and y 45 to 65. At double width the offset doubles
    // too: centre 110, half width 20, so x 90 to 130 and 129 hits.
    BoxCollider2D* box = MakeBox("box", {100, 50}, {20, 10});
    box->offset = {5, 0};
    // One box serves all cases, so each pass sets both rotation and scale to leave nothing over
    // from the case before.
    for (const Case& c : cases) {
        box->transform()->SetLocalEulerAngles({0, 0, c.rotation});
        box->transform()->SetLocalScale(c.scale);
        EXPECT_EQ(world().OverlapPoint(c.point) == box, c.hit) << c.what;
    }
}

TEST_F(OverlapPointTest, ParentTransformCarriesTheBox) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({-200, 0});
    parent->transform()->SetLocalScale({3, 3, 1});
    MakeBox("child", {10, 0}, {2, 2}, parent->transform());
    EXPECT_EQ(HitName({-170, 2.9f}), "child");  // (-200 + 3 * 10, 0) +- 3
    EXPECT_EQ(HitName({-170, 3.2f}), "none");
}

TEST_F(OverlapPointTest, DisabledOrInactiveCollidersAreNotHit) {
    BoxCollider2D* box = MakeBox("box", {0, 0}, {10, 10});
    box->SetEnabled(false);
    EXPECT_EQ(HitName({0, 0}), "none");
    EXPECT_EQ(world().colliderCount(), 0);
    box->SetEnabled(true);
    EXPECT_EQ(HitName({0, 0}), "box");
    box->gameObject()->SetActive(false);
    EXPECT_EQ(HitName({0, 0}), "none");
    // Active again before Destroy, so that the next miss can only come from the destruction.
    box->gameObject()->SetActive(true);
    Destroy(box->gameObject());
    EXPECT_EQ(HitName({0, 0}), "none");
    m_engine->Step(0.02f);  // freed at the frame's end
    EXPECT_EQ(world().colliderCount(), 0);
}

TEST_F(OverlapPointTest, TopmostIsDrawnLast) {
    BoxCollider2D* a = MakeBox("a", {0, 0}, {10, 10});
    BoxCollider2D* b = MakeBox("b", {0, 0}, {10, 10});
    MakeBox("child of a", {0, 0}, {4, 4}, a->transform());
    // b is the later root sibling, so it beats the whole subtree of a, including the child.
    EXPECT_EQ(HitName({0, 0}), "b");
    b->transform()->SetAsFirstSibling();  // a and its child now draw over b
    EXPECT_EQ(HitName({0, 0}), "child of a");
    std::vector<std::string> names;
    for (BoxCollider2D* c : world().OverlapPointAll({0, 0}))
        names.push_back(c->name());
    // The list runs from topmost to bottommost, a child ahead of its parent.
    EXPECT_EQ(names, (std::vector<std::string>{"child of a", "a", "b"}));
    // The child reaches only 2 units from the centre, so (4, 4) falls through to a, still above b.
    EXPECT_EQ(HitName({4, 4}), "a");
}

TEST_F(OverlapPointTest, OnOneObjectTheLastEnabledWins) {
    BoxCollider2D* first = MakeBox("obj", {0, 0}, {10, 10});
    auto* second = first->gameObject()->AddComponent<BoxCollider2D>();
    second->size = {10, 10};
    EXPECT_EQ(world().OverlapPoint({0, 0}), second);
    // Switching off and on makes first the most recently enabled, which outranks the order in
    // which the components were added.
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(world().OverlapPoint({0, 0}), first);
}

}  // namespace
}  // namespace lb
