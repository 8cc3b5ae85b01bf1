// The pointer and back key as game code sees them, frame by frame.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/BackKeyCapture.h"
#include "engine/input/InputSystem.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

using InputTest = test::EngineTest;

// Press and release are queued before a single step, yet come out in successive frames. A tap
// shorter than a frame therefore still gives game code one frame with the button down.
TEST_F(InputTest, QuickTapIsDownInOneFrameAndUpInTheNext) {
    auto& in = m_engine->input();
    in.QueuePointerDown({100, 900});  // y down: 60 px above the bottom of a 960 px screen
    in.QueuePointerUp();
    m_engine->Step(0.016f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // Game code sees y measured upwards: 960 - 900 = 60.
    EXPECT_EQ(Input::mousePosition().y, 60);
    m_engine->Step(0.016f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The release also lasts one frame, so the third frame reports nothing.
    m_engine->Step(0.016f);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// Two moves queued for the same frame collapse into the last one, giving x = 70 and y = 960 - 30 =
// 930. The button stays held, but its down edge belongs to the first frame alone.
TEST_F(InputTest, MovesWhileHeldUpdateThePosition) {
    auto& in = m_engine->input();
    in.QueuePointerDown({10, 10});
    m_engine->Step(0.016f);
    in.QueuePointerMove({50, 20});
    in.QueuePointerMove({70, 30});
    m_engine->Step(0.016f);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 70);
    EXPECT_EQ(Input::mousePosition().y, 930);
}

// One queued key gives both edges, down in the next frame and up in the one after, with no
// separate release to queue.
TEST_F(InputTest, BackKeyIsDownThenUp) {
    m_engine->input().QueueBackKey();
    m_engine->Step(0.016f);
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_FALSE(Input::GetBackKeyUp());
    m_engine->Step(0.016f);
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetBackKeyUp());
}

TEST_F(InputTest, BackKeyCapturesTakeThePressLastEnabledFirst) {
    // Sends one press and tells whether the game saw either edge of it. Down and up take a frame
    // each, and the third frame would catch a late one.
    auto press = [&] {
        m_engine->input().QueueBackKey();
        bool seen = false;
        for (int i = 0; i < 3; ++i) {
            m_engine->Step(0.016f);
            seen = seen || Input::GetBackKeyDown() || Input::GetBackKeyUp();
        }
        return seen;
    };
    int lower = 0, upper = 0;
    GameObject* a = GameObject::Create("Lower");
    a->AddComponent<BackKeyCapture>()->onBack = [&] { ++lower; };
    GameObject* b = GameObject::Create("Upper");
    b->AddComponent<BackKeyCapture>()->onBack = [&] { ++upper; };

    EXPECT_FALSE(press()) << "a captured press never reaches the game";
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    // Deactivating the object is enough to withdraw its capture, so the press falls through to the
    // one enabled before it.
    b->SetActive(false);
    EXPECT_FALSE(press());
    EXPECT_EQ(lower, 1);
    // The upper object still exists but is inactive, so no enabled capture remains once this one
    // is destroyed.
    Object::Destroy(a);
    EXPECT_TRUE(press()) << "with no capture left the game sees the key";
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 1);
}

}  // namespace
}  // namespace lb
