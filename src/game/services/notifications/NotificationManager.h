#pragma once
// NotificationManager: starts the push-notification SDK once per run and registers the device
// when a network is there.

#include <string>
#include <string_view>

#include "game/corelib/KWSingleton.h"

namespace lb {

/// The push-notification manager, created during start-up and kept for the whole run.
class NotificationManager : public KWSingleton<NotificationManager> {
public:
    static constexpr std::string_view TypeName() { return "NotificationManager"; }

    /// Starts the push SDK (application id and sender number from the configuration; nothing
    /// shown in focus, no automatic prompt), clears the tray, silences push messages and
    /// registers.
    void Start() override;
    /// Registers for push messages and asks for the device's ids, only when a network is
    /// reachable; not retried later in the run.
    void RegisterForPushNotifications();
    /// The push SDK's answer with the device's ids; nothing is kept.
    void OnIdsAvailable(const std::string& userId, const std::string& pushToken);
};

}  // namespace lb
