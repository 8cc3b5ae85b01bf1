// Push notifications at start-up: the SDK started with the configured ids and options, the
// tray cleared, and registration only with a network.
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "game/services/config/Define.h"
#include "game/services/gamecenter/GameCenterManager.h"
#include "game/services/notifications/NotificationManager.h"
#include "sdk/push/DesktopPushNotifications.h"
#include "services/ServicesFixture.h"

namespace lb::test {
namespace {

class NotificationStartup : public GameLaunchTest {
protected:
    DesktopPushNotifications& push() {
        return static_cast<DesktopPushNotifications&>(m_sdk->push());
    }
    bool Started() {
        return StepUntil([&] { return push().registration().initialized; }, 10);
    }
};

TEST_F(NotificationStartup, StartsSilentAndRegistersWithANetwork) {
    Launch();
    ASSERT_TRUE(Started());
    const PushRegistration& reg = push().registration();
    EXPECT_EQ(reg.appId, Define::Get().ONE_SIGNAL_ID);
    EXPECT_EQ(reg.senderId, Define::Get().GOOGLE_PROJECT_ID);
    EXPECT_EQ(reg.inFocus, InFocusDisplay::None);
    EXPECT_FALSE(reg.autoPrompt);
    EXPECT_FALSE(reg.sound);
    EXPECT_FALSE(reg.vibrate);
    EXPECT_EQ(push().trayClears(), 1);
    EXPECT_TRUE(reg.registered);
    EXPECT_TRUE(std::filesystem::exists(m_dir.path() / DesktopPushNotifications::kFileName));
    // Created after the game-services manager, once.
    EXPECT_NE(GameCenterManager::Existing(), nullptr);
    EXPECT_EQ(m_engine->FindObjectsOfType<NotificationManager>().size(), 1u);
}

TEST_F(NotificationStartup, WithoutANetworkStillStartsAndClearsTheTrayButRegistersNothing) {
    Launch();
    m_engine->device().SetInternetReachable(false);
    ASSERT_TRUE(Started());
    EXPECT_EQ(push().trayClears(), 1);
    EXPECT_FALSE(push().registration().registered);
    // The network coming back later in the run changes nothing: no retry.
    m_engine->device().SetInternetReachable(true);
    ASSERT_TRUE(StepUntil([&] { return InGameScene(); }, 15));
    EXPECT_FALSE(push().registration().registered);
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / DesktopPushNotifications::kFileName));
}

}  // namespace
}  // namespace lb::test
