// Camera: screen and world conversions, letter-boxed, and finding the main camera.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

// Checks the camera's conversion between screen pixels and world units, and which camera counts as
// the main one. Tests build cameras with MakeCamera, set the device's screen size and convert at
// once, without stepping a frame. The cameras stand at z = -10 and screen points carry the
// distance from the camera as z, so a screen z of 10 lands on world z 0.
class CameraTest : public test::EngineTest {
protected:
    Camera* MakeCamera(const char* tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(tag);
        go->transform()->SetPosition({0, 0, -10});
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << "x";
    EXPECT_NEAR(got.y, want.y, 1e-3f) << "y";
    EXPECT_NEAR(got.z, want.z, 1e-3f) << "z";
}

TEST_F(CameraTest, ConvertsBothWaysOnLetterBoxedScreens) {
    Camera* cam = MakeCamera();
    struct Case {
        int w, h;
        Vec3 screen, world;
    };
    // 540 x 960: the width limits (0.84375 px per unit; thin bars above and below).
    // 1536 x 2048: the height limits (2048 / 1136 px per unit; bars left and right).
    const float k2 = 2048.0f / 1136.0f;
    // The smaller of width / 640 and height / 1136 sets the scale. For 540 x 960 that is 0.84375
    // against about 0.845, so the top edge lies at 480 / 0.84375, about 568.9 units, slightly
    // beyond 568. Screen y grows upwards from the bottom-left corner.
    for (const Case& c : {
             Case{540, 960, {270, 480, 10}, {0, 0, 0}},
             Case{540, 960, {0, 480, 10}, {-320, 0, 0}},
             Case{540, 960, {540, 960, 10}, {320, 480 / 0.84375f, 0}},
             Case{1536, 2048, {768, 1024, 10}, {0, 0, 0}},
             Case{1536, 2048, {768, 2048, 10}, {0, 568, 0}},
             Case{1536, 2048, {768 + 320 * k2, 1024, 10}, {320, 0, 0}},
             Case{1536, 2048, {0, 0, 10}, {-768 / k2, -568, 0}},
         }) {
        m_engine->device().SetScreenSize(c.w, c.h);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, FollowsItsPositionAndSize) {
    Camera* cam = MakeCamera();
    m_engine->device().SetScreenSize(1280, 2272);  // 2 px per unit
    cam->transform()->SetPosition({100, -50, -10});
    // The middle of the screen maps to the camera's own x and y.
    ExpectNear(cam->ScreenToWorldPoint({640, 1136, 10}), {100, -50, 0});
    // Halving the size from 568 doubles the scale, so 40 px to the right is 10 units and x becomes
    // 110.
    cam->orthographicSize = 284;  // zoomed in: 4 px per unit
    ExpectNear(cam->ScreenToWorldPoint({640 + 40, 1136, 10}), {110, -50, 0});
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = MakeCamera("Untagged");
    EXPECT_EQ(Camera::main(), plain);
    // Made after the plain camera, so it can win by its tag alone.
    Camera* tagged = MakeCamera();
    EXPECT_EQ(Camera::main(), tagged);
    // An inactive camera is passed over even when tagged, and the untagged one serves again.
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
}

}  // namespace
}  // namespace lb
