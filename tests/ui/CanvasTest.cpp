// Canvas: a root canvas spans the reference resolution around the origin, whatever was set.
#include <gtest/gtest.h>

#include "ui/UiFixture.h"

namespace lb {
namespace {

class CanvasTest : public test::UiTest {};

TEST_F(CanvasTest, RootCanvasKeepsTheReferenceRectangleAroundTheOrigin) {
    RectTransform* rt = canvasObject->rectTransform();
    EXPECT_EQ(rt->rect(), (Rect{-320, -568, 640, 1136}));
    rt->SetSizeDelta({10, 10});
    rt->SetAnchoredPosition({50, 50});
    m_engine->StepFrames(1);
    EXPECT_EQ(rt->rect(), (Rect{-320, -568, 640, 1136}));
    EXPECT_EQ(rt->position(), Vec3(0, 0, 0));

    // A child anchored to the top-right corner sits at the canvas corner in world units.
    GameObject* corner = GameObject::CreateUI("corner", canvasObject->transform());
    corner->rectTransform()->SetAnchors({1, 1}, {1, 1});
    corner->rectTransform()->SetAnchoredPosition({0, 0});
    EXPECT_EQ(corner->transform()->position(), Vec3(320, 568, 0));
}

TEST_F(CanvasTest, RootCanvasUnderAMovedPlainParentStaysCentred) {
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({100, -40, 0});
    GameObject* overlay = GameObject::CreateUI("overlay", holder->transform());
    overlay->AddComponent<Canvas>();
    EXPECT_EQ(overlay->transform()->position(), Vec3(0, 0, 0));
    holder->transform()->SetPosition({7, 7, 0});
    m_engine->StepFrames(1);
    EXPECT_EQ(overlay->transform()->position(), Vec3(0, 0, 0));
}

TEST_F(CanvasTest, NestedCanvasLeavesItsRectangleAloneAndTakesItsLayerOrder) {
    GameObject* child = GameObject::CreateUI("child", canvasObject->transform());
    child->rectTransform()->SetSizeDelta({100, 50});
    auto* nested = child->AddComponent<Canvas>();
    canvas->sortingOrder = 3;
    m_engine->StepFrames(1);
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(child->rectTransform()->size(), Vec2(100, 50));
    EXPECT_EQ(nested->effectiveSortingOrder(), 3);
    nested->overrideSorting = true;
    nested->sortingOrder = 7;
    EXPECT_EQ(nested->effectiveSortingOrder(), 7);
}

}  // namespace
}  // namespace lb
