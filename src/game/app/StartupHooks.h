#pragma once
// StartupHooks: the calls the start-up and the focus watcher make into other managers.

#include <cstdint>
#include <functional>

namespace lb {

/// The managers the splash start-up creates, in order. An empty hook is skipped; an empty
/// `adsInitialized` means there is nothing to wait for.
struct StartupHooks {
    /// Loads the player record.
    std::function<void()> loadUserData;
    /// Creates the stored-settings facade.
    std::function<void()> touchGameData;
    /// Creates the remote-configuration manager (inside the analytics task).
    std::function<void()> touchConfig;
    /// Creates the advertising controller (which starts the ad-mediation SDK).
    std::function<void()> initAds;
    /// True once the ad-mediation SDK reports itself started.
    std::function<bool()> adsInitialized;
    /// Creates the game-services manager.
    std::function<void()> touchGameCenter;
    /// Creates the notification manager.
    std::function<void()> touchNotifications;
    /// Stores the advertising scale for a screen taller than 1280 pixels.
    std::function<void(float)> setAdsRate;
};

/// What the focus watcher reads and does.
struct FocusHooks {
    /// True while an interstitial is showing.
    std::function<bool()> isAdShowing;
    /// Sets or clears that flag.
    std::function<void(bool)> setAdShowing;
    /// The game clock in whole seconds since 2015-01-01 UTC.
    std::function<int64_t()> nowTime;
    /// Requests a light interstitial without a callback.
    std::function<void()> showLightInterstitial;
};

/// The hooks of the managers that exist in this build.
StartupHooks DefaultStartupHooks();
/// The focus watcher's hooks over the stored-settings facade and the game clock.
FocusHooks DefaultFocusHooks();

}  // namespace lb
