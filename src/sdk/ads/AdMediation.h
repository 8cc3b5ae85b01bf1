#pragma once
// AdMediation: the ad-mediation SDK: interstitials by unit, a top banner, paid impressions.

#include <string>

#include "sdk/core/Notifier.h"

namespace lb {

/// What the SDK reports with each paid impression.
struct AdRevenueInfo {
    /// The network that served the ad.
    std::string networkName;
    std::string adUnit;
    /// "INTER", "BANNER" or "REWARDED".
    std::string format;
    /// Revenue of the impression in US dollars.
    double revenue = 0;
};

/// The notifications of the mediation SDK. They may arrive on any thread.
struct AdMediationEvents {
    /// The SDK has started.
    Notifier<> initialized;
    /// An interstitial load failed: unit, error code.
    Notifier<std::string, int> interstitialLoadFailed;
    /// A shown interstitial could not be displayed: unit, error code.
    Notifier<std::string, int> interstitialDisplayFailed;
    /// A shown interstitial was closed: unit.
    Notifier<std::string> interstitialHidden;
    /// An interstitial was tapped: unit.
    Notifier<std::string> interstitialClicked;
    /// A banner has loaded: unit.
    Notifier<std::string> bannerLoaded;
    /// A banner load failed: unit, error code.
    Notifier<std::string, int> bannerLoadFailed;
    /// A banner was tapped: unit.
    Notifier<std::string> bannerClicked;
    /// An impression was paid (interstitials, rewarded ads and banners alike).
    Notifier<AdRevenueInfo> revenuePaid;
};

/// The ad-mediation SDK.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    /// Error codes the notifications carry.
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNoNetwork = -1009;
    static constexpr int kErrorNotInitialized = -5601;
    static constexpr int kErrorInternal = -1;
    static constexpr int kErrorNotReady = -24;

    /// The SDK key, given before initialisation.
    virtual void SetSdkKey(const std::string& key) = 0;
    /// Whether the user consents to personalised advertising.
    virtual void SetHasUserConsent(bool consent) = 0;
    /// Starts the SDK; `initialized` follows.
    virtual void InitializeSdk() = 0;
    /// True once the SDK has started.
    virtual bool IsInitialized() const = 0;
    /// True on a tablet (a screen diagonal of 7 inches or more).
    virtual bool IsTablet() const = 0;

    /// Loads an interstitial of the unit; a failure is reported by `interstitialLoadFailed`.
    virtual void LoadInterstitial(const std::string& unit) = 0;
    /// True when an interstitial of the unit has loaded and not been shown yet.
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    /// Shows the loaded interstitial of the unit full screen; `interstitialHidden` follows its
    /// closing, `interstitialDisplayFailed` a failure to show it.
    virtual void ShowInterstitial(const std::string& unit) = 0;

    /// Creates the banner of the unit at the top centre of the screen, hidden, and loads it.
    virtual void CreateBanner(const std::string& unit) = 0;
    /// Shows the banner of the unit (drawn once it has loaded).
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    /// Destroys the banner of the unit.
    virtual void DestroyBanner(const std::string& unit) = 0;

    /// The SDK's notifications.
    AdMediationEvents& events() { return m_events; }

private:
    AdMediationEvents m_events;
};

}  // namespace lb
