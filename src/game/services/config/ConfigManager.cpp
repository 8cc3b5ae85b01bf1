#include "game/services/config/ConfigManager.h"

#include "sdk/Sdk.h"
#include "sdk/remote/RemoteSettings.h"

namespace lb {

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
    if (remote.HasKey("REVIEW_POPUP_PLAY_COUNT"))
        REVIEW_POPUP_PLAY_COUNT = remote.GetInt("REVIEW_POPUP_PLAY_COUNT", REVIEW_POPUP_PLAY_COUNT);
    if (remote.HasKey("REVIEW_POPUP_ID"))
        REVIEW_POPUP_ID = remote.GetInt("REVIEW_POPUP_ID", REVIEW_POPUP_ID);
    if (remote.HasKey("SHOW_LAUNCH_ADS_IOS"))
        SHOW_LAUNCH_ADS_IOS = remote.GetBool("SHOW_LAUNCH_ADS_IOS", SHOW_LAUNCH_ADS_IOS);
    if (remote.HasKey("SHOW_LAUNCH_ADS_ANDROID"))
        SHOW_LAUNCH_ADS_ANDROID =
            remote.GetBool("SHOW_LAUNCH_ADS_ANDROID", SHOW_LAUNCH_ADS_ANDROID);
    if (remote.HasKey("PRIVACY_POLICY_URL"))
        PRIVACY_POLICY_URL = remote.GetString("PRIVACY_POLICY_URL", PRIVACY_POLICY_URL);
    if (remote.HasKey("SHOW_ADS_BANNER_IOS"))
        SHOW_ADS_BANNER_IOS = remote.GetBool("SHOW_ADS_BANNER_IOS", SHOW_ADS_BANNER_IOS);
    if (remote.HasKey("SHOW_ADS_BANNER_ANDROID"))
        SHOW_ADS_BANNER_ANDROID =
            remote.GetBool("SHOW_ADS_BANNER_ANDROID", SHOW_ADS_BANNER_ANDROID);
    // The Android flag decides, whether it came with this update or was kept.
    ADS_BANNER_ENABLED = SHOW_ADS_BANNER_ANDROID;
    if (remote.HasKey("SHOW_ADS_INTERSTITIAL_IOS"))
        SHOW_ADS_INTERSTITIAL_IOS =
            remote.GetBool("SHOW_ADS_INTERSTITIAL_IOS", SHOW_ADS_INTERSTITIAL_IOS);
    if (remote.HasKey("SHOW_ADS_INTERSTITIAL_ANDROID"))
        SHOW_ADS_INTERSTITIAL_ANDROID =
            remote.GetBool("SHOW_ADS_INTERSTITIAL_ANDROID", SHOW_ADS_INTERSTITIAL_ANDROID);
}

}  // namespace lb
