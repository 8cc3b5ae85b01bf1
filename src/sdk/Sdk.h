#pragma once
// Sdk: the one component that owns the SDK stand-ins and hands their answers to the frame loop.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "sdk/core/SdkSettings.h"

namespace lb {

class AdMediation;
class AdNetwork;
class Analytics;
class Attribution;
class SocialNetwork;
class GameServices;
class PushNotifications;
class SharePlugin;
class DeviceBridge;
class RemoteSettings;
class Localization;
class DesktopShell;
class DesktopRemoteSettings;
struct SdkContext;
class HouseAdCatalog;

/// Owns one implementation of each SDK (the desktop stand-ins unless replaced) on an object
/// "Sdk" kept across scene loads. Each frame it runs the answers that SDK threads handed to the
/// main thread. Destroying it (or the engine) stops the SDK threads before anything else.
/// Get, Find and Create are for the main thread: code running in an SDK notification keeps
/// the SDK reference it took on the main thread, or hands its work over with
/// PostToMainThread.
class Sdk : public Component {
public:
    /// The live Sdk, created with the settings of <data dir>/sdk.json when there is none.
    static Sdk& Get();
    /// The live Sdk, or null (for code that runs during shutdown).
    static Sdk* Find();
    /// Creates the Sdk with these settings, replacing a live one.
    static Sdk& Create(const SdkSettings& settings);

    explicit Sdk(std::optional<SdkSettings> settings = std::nullopt);
    ~Sdk() override;

    AdMediation& ads() { return *m_ads; }
    AdNetwork& adNetwork() { return *m_adNetwork; }
    Analytics& analytics() { return *m_analytics; }
    Attribution& attribution() { return *m_attribution; }
    SocialNetwork& social() { return *m_social; }
    GameServices& gameServices() { return *m_gameServices; }
    PushNotifications& push() { return *m_push; }
    SharePlugin& share() { return *m_share; }
    DeviceBridge& bridge() { return *m_bridge; }
    RemoteSettings& remoteSettings() { return *m_remote; }
    Localization& localization() { return *m_localization; }
    /// The house ads the ad stand-ins serve (content sets them at start-up).
    HouseAdCatalog& houseAds();
    /// The stand-ins' shared state: settings (mutable for tests), threads, shell.
    SdkContext& context() { return *m_ctx; }

    /// Replace one SDK (tests install fakes; the app may install real ones). Pending answers
    /// of the stand-in being replaced are delivered first.
    void SetAds(std::unique_ptr<AdMediation> ads);
    void SetAdNetwork(std::unique_ptr<AdNetwork> network);
    void SetAnalytics(std::unique_ptr<Analytics> analytics);
    void SetAttribution(std::unique_ptr<Attribution> attribution);
    void SetSocial(std::unique_ptr<SocialNetwork> social);
    void SetGameServices(std::unique_ptr<GameServices> services);
    void SetPush(std::unique_ptr<PushNotifications> push);
    void SetShare(std::unique_ptr<SharePlugin> share);
    void SetBridge(std::unique_ptr<DeviceBridge> bridge);
    void SetRemoteSettings(std::unique_ptr<RemoteSettings> remote);
    void SetLocalization(std::unique_ptr<Localization> localization);
    /// Replaces the clipboard and opener the desktop stand-ins use.
    void SetShell(std::unique_ptr<DesktopShell> shell);
    /// How the stand-ins' screens find their words in the device's language: `lookup` gives an
    /// English text's form (the game's string tables), as the platform's screens follow the
    /// device.
    void SetTexts(std::function<std::string(std::string_view english)> lookup);

    /// Runs `job` on the main thread at the next frame (from any thread).
    void PostToMainThread(std::function<void()> job);
    /// Waits until every SDK thread is idle, then runs the answers queued for the main thread,
    /// until nothing is left (tests).
    void Flush();

    void Awake() override;
    /// Runs the answers handed to the main thread since the last frame.
    void Update() override;
    void OnDestroy() override;

private:
    void Shutdown();
    /// Delivers what is pending, so that nothing refers to a stand-in about to be replaced.
    void Quiesce();

    std::shared_ptr<SdkContext> m_ctx;
    std::unique_ptr<AdMediation> m_ads;
    std::unique_ptr<AdNetwork> m_adNetwork;
    std::unique_ptr<Analytics> m_analytics;
    std::unique_ptr<Attribution> m_attribution;
    std::unique_ptr<SocialNetwork> m_social;
    std::unique_ptr<GameServices> m_gameServices;
    std::unique_ptr<PushNotifications> m_push;
    std::unique_ptr<SharePlugin> m_share;
    std::unique_ptr<DeviceBridge> m_bridge;
    std::unique_ptr<RemoteSettings> m_remote;
    std::unique_ptr<Localization> m_localization;
    DesktopRemoteSettings* m_desktopRemote = nullptr;  // polled each frame
};

}  // namespace lb
