// Ray casts: topmost first, switched-off casters, groups that let the pointer through,
// sorting layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "ui/UiFixture.h"

namespace lb {
namespace {

class RaycastTest : public test::UiTest {
protected:
    // Asks the root canvas's ray caster alone, not the event system, and keeps its order, so the
    // first name is the topmost hit. The point is converted to y-up pixels first.
    std::vector<std::string> NamesAt(Vec2 world) {
        std::vector<std::string> names;
        for (Graphic* g : raycaster->Raycast(PixelsUp(world)))
            names.push_back(g->name());
        return names;
    }
};

TEST_F(RaycastTest, HitsAreTopmostFirstAndSkipNonTargets) {
    Image* back = MakeImage("back", {0, 0}, {400, 400});
    MakeImage("child", {0, 0}, {100, 100}, back->gameObject());
    MakeImage("front", {50, 0}, {100, 100});
    MakeImage("elsewhere", {-300, 500}, {10, 10});
    // Created last, so it would head the first list below if it counted as a target.
    MakeImage("ghost", {0, 0}, {100, 100})->raycastTarget = false;

    // x = 40 lies inside child (-50 to 50), front (0 to 100) and back (-200 to 200). Later
    // siblings come before earlier ones, and a child before its parent.
    EXPECT_EQ(NamesAt({40, 0}), (std::vector<std::string>{"front", "child", "back"}));
    EXPECT_EQ(NamesAt({-150, 0}), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(NamesAt({-250, -250}).empty());
}

TEST_F(RaycastTest, InactiveAndDisabledGraphicsAreNotHit) {
    // Covers two separate switches: here the component is disabled, on the next line the whole
    // object is inactive.
    MakeImage("off", {0, 0}, {100, 100})->SetEnabled(false);
    MakeImage("hidden", {0, 0}, {100, 100})->gameObject()->SetActive(false);
    EXPECT_TRUE(NamesAt({0, 0}).empty());
}

TEST_F(RaycastTest, SwitchedOffRaycasterFindsNothing) {
    MakeImage("button", {0, 0}, {100, 100});
    raycaster->SetEnabled(false);
    EXPECT_TRUE(NamesAt({0, 0}).empty());
    EXPECT_TRUE(events->RaycastAll(PixelsUp({0, 0})).empty());
    // Switching the caster back on shows that the button was hittable all along, so the empty
    // results came from the switch.
    raycaster->SetEnabled(true);
    EXPECT_EQ(NamesAt({0, 0}).size(), 1u);
}

TEST_F(RaycastTest, GroupNotBlockingRaycastsLetsThePointerThrough) {
    MakeImage("board", {0, 0}, {300, 300});
    Image* panel = MakeImage("panel", {0, 0}, {300, 300});
    MakeImage("label", {0, 0}, {50, 50}, panel->gameObject());
    // The group sits on panel but also covers its child label; board is a sibling outside it and
    // stays hittable.
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"board"}));
    group->SetEnabled(false);  // a switched-off group has no effect
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"label", "panel", "board"}));
}

TEST_F(RaycastTest, OverrideSortingPutsNestedCanvasOnTop) {
    Image* low = MakeImage("low", {0, 0}, {100, 100});
    MakeImage("high", {0, 0}, {100, 100});
    auto* nested = low->gameObject()->AddComponent<Canvas>();
    // Without the override, high would win as the later sibling. The root canvas keeps its default
    // order, so 2 lifts low above it and -1 drops it below.
    nested->overrideSorting = true;
    nested->sortingOrder = 2;
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"low", "high"}));
    nested->sortingOrder = -1;
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"high", "low"}));
}

TEST_F(RaycastTest, NestedLayersInheritGroupsAndTheCasterFromAbove) {
    GameObject* panel = GameObject::CreateUI("panel", canvasObject->transform());
    auto* group = panel->AddComponent<CanvasGroup>();
    Image* block = MakeImage("block", {0, 0}, {100, 100}, panel);
    // This canvas gets no ray caster of its own, so the root's caster still covers it, and the
    // group on its parent still applies despite the separate sorting.
    auto* layer = block->gameObject()->AddComponent<Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = 5;
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"block"}));
    group->blocksRaycasts = false;
    EXPECT_TRUE(NamesAt({0, 0}).empty());
    // Restored so that the final empty result can only come from the disabled caster.
    group->blocksRaycasts = true;
    raycaster->SetEnabled(false);
    EXPECT_TRUE(events->RaycastAll(PixelsUp({0, 0})).empty());
}

TEST_F(RaycastTest, NestedCanvasWithItsOwnRaycasterIsCastSeparately) {
    Image* popup = MakeImage("popup", {0, 0}, {100, 100});
    popup->gameObject()->AddComponent<Canvas>();
    auto* own = popup->gameObject()->AddComponent<GraphicRaycaster>();
    // A canvas with its own caster is left out of the root's results, so a graphic is not reported
    // by both.
    EXPECT_TRUE(NamesAt({0, 0}).empty());
    EXPECT_EQ(own->Raycast(PixelsUp({0, 0})).size(), 1u);
    raycaster->SetEnabled(false);  // the other caster still sees it
    EXPECT_EQ(events->RaycastAll(PixelsUp({0, 0})).size(), 1u);
}

TEST_F(RaycastTest, RotatedAndScaledRectanglesAreHitInTheirOwnSpace) {
    Image* bar = MakeImage("bar", {0, 0}, {200, 20});
    // The quarter turn makes the bar cover x from -10 to 10 and y from -100 to 100, so (0, 90)
    // hits and (90, 0) misses.
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(NamesAt({0, 90}).size(), 1u);
    EXPECT_TRUE(NamesAt({90, 0}).empty());
    // Halving the scale shortens the reach to 50 along y: 90 now misses while 45 still hits.
    bar->transform()->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_TRUE(NamesAt({0, 90}).empty());
    EXPECT_EQ(NamesAt({0, 45}).size(), 1u);
}

}  // namespace
}  // namespace lb
