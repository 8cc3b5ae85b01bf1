#pragma once
// DesktopBannerView: the second network's banner view as a house-ad strip at the top.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "sdk/ads/AdOverlays.h"
#include "sdk/ads/HouseAds.h"

namespace lb {

struct SdkContext;
class AdLoadOutcome;
class EmitGate;

/// A banner strip that loads with the "adNetwork" settings. It may outlive the Sdk: it then
/// loads nothing and reports nothing.
class DesktopBannerView final : public BannerView {
public:
    DesktopBannerView(std::shared_ptr<SdkContext> ctx, HouseAd ad, std::string unit,
                      std::shared_ptr<AdLoadOutcome> outcome);
    ~DesktopBannerView() override;

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;

    /// The last request's extras, the unit, and the strip (tests).
    const AdRequest& lastRequest() const { return m_lastRequest; }
    const std::string& unit() const { return m_unit; }
    BannerStrip* strip() const;

private:
    std::weak_ptr<SdkContext> m_ctx;
    HouseAd m_ad;
    std::string m_unit;
    std::shared_ptr<AdLoadOutcome> m_outcome;
    std::shared_ptr<EmitGate> m_gate;
    std::shared_ptr<BannerShared> m_shared = std::make_shared<BannerShared>();
    std::shared_ptr<Ref<GameObject>> m_strip = std::make_shared<Ref<GameObject>>();
    AdRequest m_lastRequest;
};

}  // namespace lb
