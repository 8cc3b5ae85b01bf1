// RectTransform: anchors, pivots, offsets and the rectangle they make inside the parent.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

using RectTransformTest = test::EngineTest;

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangleInTheParent) {
    auto* root = GameObject::CreateUI("root");
    root->rectTransform()->SetSizeDelta({640, 1136});
    auto* child = GameObject::CreateUI("child", root->transform());
    RectTransform* rt = child->rectTransform();

    // Anchored to the top-right corner, pivot at its own top-right: 20 units inside.
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({100, 50});
    rt->SetAnchoredPosition({-20, -20});
    EXPECT_EQ(child->transform()->position(), Vec3(300, 548, 0));
    EXPECT_EQ(rt->rect(), (Rect{-100, -50, 100, 50}));

    // Stretched across the parent with 10-unit margins.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, 0});
    rt->SetOffsetMin({10, 10});
    rt->SetOffsetMax({-10, -10});
    EXPECT_EQ(rt->size(), Vec2(620, 1116));
    EXPECT_EQ(child->transform()->position(), Vec3(0, 0, 0));
    EXPECT_EQ(rt->offsetMin(), Vec2(10, 10));
    EXPECT_EQ(rt->offsetMax(), Vec2(-10, -10));
}

TEST_F(RectTransformTest, WorldPositionSetterFindsTheAnchoredPosition) {
    auto* root = GameObject::CreateUI("root");
    root->rectTransform()->SetSizeDelta({200, 200});
    root->transform()->SetLocalScale({2, 2, 1});
    auto* child = GameObject::CreateUI("child", root->transform());
    child->rectTransform()->SetAnchors({0, 0}, {0, 0});
    child->transform()->SetPosition({0, 0, 0});
    // The lower-left anchor is at (-100, -100) in the parent; world (0, 0) is its centre.
    EXPECT_EQ(child->rectTransform()->anchoredPosition(), Vec2(100, 100));
    Vec2 corners[4];
    child->rectTransform()->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], Vec2(-100, -100));  // 100 x 100 units at scale 2
    EXPECT_TRUE(child->rectTransform()->ContainsWorldPoint({99, 99}));
    EXPECT_FALSE(child->rectTransform()->ContainsWorldPoint({101, 0}));
}

}  // namespace
}  // namespace lb
