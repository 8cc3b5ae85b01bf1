#pragma once
// ConfigManager: remote switches with built-in defaults, and the deployment's Define values.

#include <string>
#include <string_view>

#include "game/corelib/KWSingleton.h"
#include "game/services/config/Define.h"
#include "sdk/core/Notifier.h"

namespace lb {

class RemoteSettings;

/// Holds the switches the publisher can change through remote settings. Every launch starts
/// from the defaults; each update notification re-applies the keys it carries.
class ConfigManager : public KWSingleton<ConfigManager> {
public:
    static constexpr std::string_view TypeName() { return "ConfigManager"; }

    int REVIEW_POPUP_PLAY_COUNT = 1;
    int REVIEW_POPUP_ID = 1;
    bool SHOW_LAUNCH_ADS_IOS = true;
    bool SHOW_LAUNCH_ADS_ANDROID = true;
    /// Defaults to the configured privacy-policy page.
    std::string PRIVACY_POLICY_URL;
    bool SHOW_ADS_INTERSTITIAL_IOS = true;
    bool SHOW_ADS_INTERSTITIAL_ANDROID = true;
    /// The effective banner switch: follows the Android banner flag on every update.
    bool ADS_BANNER_ENABLED = true;

    /// Does nothing.
    void Init() {}
    /// The deployment's links and identifiers, read when the instance was created.
    const Define& define() const { return m_define; }

    /// Stores the instance, reads the Define configuration and subscribes to remote-settings
    /// updates.
    void Awake() override;
    /// Applies the keys the remote settings hold, in their fixed order; absent keys keep
    /// their values.
    void OnRemoteUpdate(const RemoteSettings& remote);

private:
    bool SHOW_ADS_BANNER_IOS = true;
    bool SHOW_ADS_BANNER_ANDROID = true;
    Define m_define;
    Subscription m_subscription;
};

}  // namespace lb
