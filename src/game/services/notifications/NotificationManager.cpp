/*
 * Starts the push SDK and asks it to register the device. Start configures it in order:
 * identifiers and display choices between StartInit and EndInit, then the tray, sound and
 * vibration, and registration last.
 */
#include "game/services/notifications/NotificationManager.h"

#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "game/services/config/Define.h"
#include "sdk/Sdk.h"
#include "sdk/push/PushNotifications.h"

namespace lb {

void NotificationManager::Start() {
    Sdk* sdk = Sdk::Find();
    if (!sdk) {
        Log::Warning("NotificationManager: no push SDK");
        return;
    }
    PushNotifications& push = sdk->push();
    const Define& define = Define::Get();
    push.StartInit(define.ONE_SIGNAL_ID, define.GOOGLE_PROJECT_ID);
    push.InFocusDisplaying(InFocusDisplay::None);
    push.SetAutoPrompt(false);
    push.EndInit();
    push.ClearNotifications();
    push.EnableSound(false);
    push.EnableVibrate(false);
    Log::Info("NotificationManager: push started");
    RegisterForPushNotifications();
}

void NotificationManager::RegisterForPushNotifications() {
    Sdk* sdk = Sdk::Find();
    // Start calls this without checking the network, so being offline ends it quietly here.
    if (!sdk || !Application::internetReachable())
        return;
    PushNotifications& push = sdk->push();
    push.RegisterForPushNotifications();
    // The ids may arrive after this object is gone; the reference then reads null and the answer
    // is dropped.
    Ref<NotificationManager> self(this);
    push.IdsAvailable([self](std::string userId, std::string pushToken) {
        if (self)
            self->OnIdsAvailable(userId, pushToken);
    });
}

void NotificationManager::OnIdsAvailable(const std::string&, const std::string&) {}

}  // namespace lb
