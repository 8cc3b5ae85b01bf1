#include "game/services/config/ConfigManager.h"

#include "sdk/Sdk.h"
#include "sdk/remote/RemoteSettings.h"

namespace lb {

namespace {

// Each setting keeps its value unless the update carries its key.
void Take(const RemoteSettings& remote, const std::string& key, int& value) {
    if (remote.HasKey(key))
        value = remote.GetInt(key, value);
}

void Take(const RemoteSettings& remote, const std::string& key, bool& value) {
    if (remote.HasKey(key))
        value = remote.GetBool(key, value);
}

void Take(const RemoteSettings& remote, const std::string& key, std::string& value) {
    if (remote.HasKey(key))
        value = remote.GetString(key, value);
}

}  // namespace

void ConfigManager::Awake() {
    KWSingleton<ConfigManager>::Awake();
    if (!alive())
        return;  // a second copy, already destroying itself
    m_define = Define::Load();
    PRIVACY_POLICY_URL = m_define.PrivacyPolicy;
    RemoteSettings& remote = Sdk::Get().remoteSettings();
    // Updates are raised on the main thread; the subscription ends with this component.
    m_subscription = remote.updated.Subscribe([this, &remote] { OnRemoteUpdate(remote); });
}

void ConfigManager::OnRemoteUpdate(const RemoteSettings& remote) {
    Take(remote, "REVIEW_POPUP_PLAY_COUNT", REVIEW_POPUP_PLAY_COUNT);
    Take(remote, "REVIEW_POPUP_ID", REVIEW_POPUP_ID);
    Take(remote, "SHOW_LAUNCH_ADS_IOS", SHOW_LAUNCH_ADS_IOS);
    Take(remote, "SHOW_LAUNCH_ADS_ANDROID", SHOW_LAUNCH_ADS_ANDROID);
    Take(remote, "PRIVACY_POLICY_URL", PRIVACY_POLICY_URL);
    Take(remote, "SHOW_ADS_BANNER_IOS", SHOW_ADS_BANNER_IOS);
    Take(remote, "SHOW_ADS_BANNER_ANDROID", SHOW_ADS_BANNER_ANDROID);
    // The Android flag decides, whether it came with this update or was kept.
    ADS_BANNER_ENABLED = SHOW_ADS_BANNER_ANDROID;
    Take(remote, "SHOW_ADS_INTERSTITIAL_IOS", SHOW_ADS_INTERSTITIAL_IOS);
    Take(remote, "SHOW_ADS_INTERSTITIAL_ANDROID", SHOW_ADS_INTERSTITIAL_ANDROID);
}

}  // namespace lb
