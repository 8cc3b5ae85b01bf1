// Canvas: a root canvas fills the screen around the origin, whatever was set.
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "ui/UiFixture.h"

namespace lb {
namespace {

// Checks how a root canvas sizes and centres itself and how a nested canvas differs. The tests
// change canvasObject or add canvases of their own, step a frame so that the canvas can reassert
// its rectangle, and read the result.
class CanvasTest : public test::UiTest {};

TEST_F(CanvasTest, RootCanvasFillsTheScreenAroundTheOriginWhateverWasSet) {
    // The reference grows along one axis to the screen's shape, never below 640 x 1136.
    struct Case {
        int w, h;
        Vec2 size;
    };
    // One axis stays at its reference length and the other follows the screen's shape. At 1536 x
    // 2048 the height stays 1136 and the width is 1136 * 0.75 = 852. At 1080 x 2400 the width
    // stays 640 and the height is about 1422.
    for (const Case& c :
         {Case{320, 568, {640, 1136}}, Case{1536, 2048, {1136 * 0.75f, 1136}},
          Case{2048, 1536, {1136 * 4 / 3.0f, 1136}}, Case{1080, 2400, {640, 640 * 20 / 9.0f}}}) {
        m_engine->device().SetScreenSize(c.w, c.h);
        RectTransform* rt = canvasObject->rectTransform();
        // These values are wrong on purpose: the next frame must replace them.
        rt->SetSizeDelta({10, 10});
        rt->SetAnchoredPosition({50, 50});
        m_engine->StepFrames(1);
        EXPECT_NEAR(rt->rect().width, c.size.x, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(rt->rect().height, c.size.y, 1e-3) << c.w << "x" << c.h;
        EXPECT_EQ(rt->position(), Vec3(0, 0, 0));

        // A child anchored to the top-right corner sits at the screen's corner.
        GameObject* corner = GameObject::CreateUI("corner", canvasObject->transform());
        // The canvas is centred on the origin, so its top-right corner is at half its size. The
        // position is read without another frame, so anchors take effect on reading.
        corner->rectTransform()->SetAnchors({1, 1}, {1, 1});
        const Vec3 p = corner->transform()->position();
        EXPECT_NEAR(p.x, c.size.x / 2, 1e-3);
        EXPECT_NEAR(p.y, c.size.y / 2, 1e-3);
        Object::Destroy(corner);
    }
}

TEST_F(CanvasTest, RootCanvasUnderAMovedPlainParentStaysCentred) {
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({100, -40, 0});
    GameObject* overlay = GameObject::CreateUI("overlay", holder->transform());
    overlay->AddComponent<Canvas>();
    // Holds as soon as the component is added, before any frame has run. Moving the parent
    // afterwards is followed by a step before the check.
    EXPECT_EQ(overlay->transform()->position(), Vec3(0, 0, 0));
    holder->transform()->SetPosition({7, 7, 0});
    m_engine->StepFrames(1);
    EXPECT_EQ(overlay->transform()->position(), Vec3(0, 0, 0));
}

TEST_F(CanvasTest, NestedCanvasLeavesItsRectangleAloneAndTakesItsLayerOrder) {
    GameObject* child = GameObject::CreateUI("child", canvasObject->transform());
    child->rectTransform()->SetSizeDelta({100, 50});
    auto* nested = child->AddComponent<Canvas>();
    // Set on the root: the nested canvas reports this 3 until overrideSorting is on, and then its
    // own 7.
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
