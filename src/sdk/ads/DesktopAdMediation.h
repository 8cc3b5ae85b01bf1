#pragma once
// DesktopAdMediation: the mediation SDK on a desktop, serving house ads as overlays.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Ref.h"
#include "sdk/ads/AdLoadOutcome.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/AdOverlays.h"
#include "sdk/ads/HouseAds.h"

namespace lb {

struct SdkContext;
class GameObject;

/// Serves house ads: loads take the configured time and succeed by the configured fill (never
/// without a network); an interstitial is a full-screen overlay, a banner a strip at the top.
/// Notifications are emitted on the SDK's worker thread. Operations may be called from any
/// thread; engine objects are made on the main thread.
class DesktopAdMediation final : public AdMediation {
public:
    explicit DesktopAdMediation(SdkContext& ctx);
    ~DesktopAdMediation() override;

    void SetSdkKey(const std::string& key) override;
    void SetHasUserConsent(bool consent) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return m_initialized; }
    bool IsTablet() const override;

    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit) override;

    void CreateBanner(const std::string& unit) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void DestroyBanner(const std::string& unit) override;

    /// The interstitial overlay on screen, or null.
    InterstitialOverlay* shownInterstitial() const;
    /// The banner strip of the unit, or null.
    BannerStrip* bannerStrip(const std::string& unit) const;
    /// The key and consent given (for tests and the log).
    std::string sdkKey() const;
    bool userConsent() const { return m_consent; }

private:
    struct Interstitial {
        bool loading = false;
        bool ready = false;
    };
    struct Banner {
        std::shared_ptr<BannerShared> shared;
        Ref<GameObject> strip;
    };
    const AdStandInSettings& settings() const;
    void OpenOverlay(const std::string& unit, const HouseAd& ad);
    void LoadBanner(const std::string& unit, std::shared_ptr<BannerShared> shared);

    SdkContext& m_ctx;
    AdLoadOutcome m_outcome;
    std::atomic<bool> m_initialized{false};
    std::atomic<bool> m_initStarted{false};
    std::atomic<bool> m_consent{false};
    mutable std::mutex m_mutex;  // guards everything below
    std::string m_key;
    std::map<std::string, Interstitial> m_interstitials;
    std::map<std::string, Banner> m_banners;
    bool m_showing = false;
    Ref<GameObject> m_overlay;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);  // overlays' callbacks check it
};

}  // namespace lb
