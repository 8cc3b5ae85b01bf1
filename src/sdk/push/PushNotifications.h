#pragma once
// PushNotifications: the push-notification SDK: start-up, options, registration and ids.

#include <functional>
#include <string>

namespace lb {

/// How a push message that arrives while the app is in the foreground is shown.
enum class InFocusDisplay { None, InAppAlert, Notification };

/// The push SDK. Initialisation is StartInit, the options, then EndInit.
class PushNotifications {
public:
    virtual ~PushNotifications() = default;
    /// Begins the initialisation with the service's application id and the sender number.
    virtual void StartInit(const std::string& appId, const std::string& senderId) = 0;
    virtual void InFocusDisplaying(InFocusDisplay display) = 0;
    /// Whether the SDK asks the user for permission by itself.
    virtual void SetAutoPrompt(bool autoPrompt) = 0;
    /// Ends the initialisation.
    virtual void EndInit() = 0;
    /// Removes this app's notifications from the tray.
    virtual void ClearNotifications() = 0;
    virtual void EnableSound(bool enabled) = 0;
    virtual void EnableVibrate(bool enabled) = 0;
    /// Registers the device for push messages.
    virtual void RegisterForPushNotifications() = 0;
    /// Asks for the device's ids; `onIds` gets (user id, push token) later, on the main thread.
    virtual void IdsAvailable(std::function<void(std::string, std::string)> onIds) = 0;
};

}  // namespace lb
