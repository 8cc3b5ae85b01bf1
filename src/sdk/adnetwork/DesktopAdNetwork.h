#pragma once
// DesktopAdNetwork: the second ad network on a desktop: a house-ad banner view and native ads.

#include <memory>

#include "sdk/adnetwork/AdNetwork.h"
#include "sdk/ads/AdLoadOutcome.h"

namespace lb {

struct SdkContext;

/// Serves house ads with the "adNetwork" settings. Notifications are emitted on the SDK
/// worker thread; a view or loader destroyed meanwhile reports nothing more.
class DesktopAdNetwork final : public AdNetwork {
public:
    explicit DesktopAdNetwork(std::shared_ptr<SdkContext> ctx) : m_ctx(std::move(ctx)) {}

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& unit) override;
    std::unique_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& unit) override;
    /// 50 density-independent pixels at the screen's density (see DesktopScreen).
    int StandardBannerHeightPixels() const override;

    /// Error texts of failed loads.
    static constexpr const char* kNoFill = "No fill";
    static constexpr const char* kNoNetwork = "Network error";
    static constexpr const char* kInternal = "Internal error";
    static const char* ErrorText(int code);

private:
    std::shared_ptr<SdkContext> m_ctx;
    std::shared_ptr<AdLoadOutcome> m_outcome = std::make_shared<AdLoadOutcome>(11);
};

}  // namespace lb
