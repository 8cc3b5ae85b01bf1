#pragma once
// DesktopNativeAd: a house ad delivered as a native ad, and its loader.

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/core/SdkSettings.h"

namespace lb {

struct SdkContext;
class AdLoadOutcome;
class EmitGate;

/// Counts the clicks on one native ad and opens its link; shared with the ad's tap areas.
struct NativeAdClicks {
    std::weak_ptr<SdkContext> ctx;
    std::string url;
    std::atomic<int> count{0};
    std::atomic<bool> live{true};
    /// Counts a click and opens the link (main thread).
    void Click();
};

/// Added to each registered view: a tap on it is a click on the ad.
class NativeAdTapArea : public Component, public IPointerClickHandler {
public:
    std::shared_ptr<NativeAdClicks> clicks;
    void OnPointerClick(PointerEventData& data) override;
    /// What a tap does.
    void Tap();
};

/// A native ad made from a house ad, with drawn pictures where the ad has none.
class DesktopNativeAd final : public NativeAd {
public:
    DesktopNativeAd(std::weak_ptr<SdkContext> ctx, const HouseAd& ad,
                    const AdStandInSettings& settings);
    ~DesktopNativeAd() override;

    std::string GetHeadlineText() const override { return m_ad.headline; }
    std::string GetBodyText() const override { return m_ad.body; }
    std::string GetCallToActionText() const override { return m_ad.callToAction; }
    std::vector<SpriteRef> GetImageTextures() const override { return {m_image}; }
    SpriteRef GetIconTexture() const override { return m_icon; }
    SpriteRef GetAdChoicesLogoTexture() const override { return m_adChoices; }

    bool RegisterHeadlineTextGameObject(GameObject* view) override { return Register(view); }
    bool RegisterBodyTextGameObject(GameObject* view) override { return Register(view); }
    bool RegisterCallToActionGameObject(GameObject* view) override { return Register(view); }
    bool RegisterIconImageGameObject(GameObject* view) override { return Register(view); }
    bool RegisterImageGameObjects(const std::vector<GameObject*>& views) override;
    bool RegisterAdChoicesLogoGameObject(GameObject* view) override { return Register(view); }
    void Destroy() override;

    /// Clicks counted so far, and whether the ad was destroyed (tests).
    int clickCount() const { return m_clicks->count; }
    bool destroyed() const { return !m_clicks->live; }

private:
    bool Register(GameObject* view);

    HouseAd m_ad;
    SpriteRef m_image, m_icon, m_adChoices;
    std::shared_ptr<NativeAdClicks> m_clicks = std::make_shared<NativeAdClicks>();
};

/// Loads native house ads with the "adNetwork" settings; may outlive the Sdk (it then loads
/// nothing).
class DesktopNativeAdLoader final : public NativeAdLoader {
public:
    DesktopNativeAdLoader(std::shared_ptr<SdkContext> ctx, std::string unit,
                          std::shared_ptr<AdLoadOutcome> outcome);
    ~DesktopNativeAdLoader() override;
    void LoadAd(const AdRequest& request) override;
    const AdRequest& lastRequest() const { return m_lastRequest; }

private:
    std::weak_ptr<SdkContext> m_ctx;
    std::string m_unit;
    std::shared_ptr<AdLoadOutcome> m_outcome;
    std::shared_ptr<EmitGate> m_gate;
    AdRequest m_lastRequest;
};

}  // namespace lb
