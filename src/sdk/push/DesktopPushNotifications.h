#pragma once
// DesktopPushNotifications: the push SDK on a desktop: logs each step and keeps the
// registration in <data dir>/push.json.

#include <string>

#include "sdk/push/PushNotifications.h"

namespace lb {

struct SdkContext;

/// What the desktop push SDK keeps about this device.
struct PushRegistration {
    std::string appId;
    std::string senderId;
    InFocusDisplay inFocus = InFocusDisplay::InAppAlert;
    bool autoPrompt = true;
    bool sound = true;
    bool vibrate = true;
    bool initialized = false;
    bool registered = false;
    /// Made on first registration and kept.
    std::string userId;
    std::string pushToken;
};

/// Logs every call; registration writes push.json. Nothing is received.
class DesktopPushNotifications final : public PushNotifications {
public:
    explicit DesktopPushNotifications(SdkContext& ctx);

    void StartInit(const std::string& appId, const std::string& senderId) override;
    void InFocusDisplaying(InFocusDisplay display) override;
    void SetAutoPrompt(bool autoPrompt) override;
    void EndInit() override;
    void ClearNotifications() override;
    void EnableSound(bool enabled) override;
    void EnableVibrate(bool enabled) override;
    void RegisterForPushNotifications() override;
    void IdsAvailable(std::function<void(std::string, std::string)> onIds) override;

    const PushRegistration& registration() const { return m_reg; }
    int trayClears() const { return m_trayClears; }
    static constexpr const char* kFileName = "push.json";

private:
    void Load();
    void Save();

    SdkContext& m_ctx;
    PushRegistration m_reg;
    int m_trayClears = 0;
};

}  // namespace lb
