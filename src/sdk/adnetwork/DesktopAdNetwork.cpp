/*
 * Serves banner views and native-ad loaders from the house ads, giving each the shared context and
 * one common outcome decider, so both kinds of load are decided by the same object.
 */
#include "sdk/adnetwork/DesktopAdNetwork.h"

#include <cmath>

#include "engine/log/Log.h"
#include "sdk/adnetwork/DesktopBannerView.h"
#include "sdk/adnetwork/DesktopNativeAd.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/AdOverlays.h"
#include "sdk/core/DesktopScreen.h"
#include "sdk/core/SdkContext.h"

namespace lb {

const char* DesktopAdNetwork::ErrorText(int code) {
    if (code == AdMediation::kErrorNoFill)
        return kNoFill;
    if (code == AdMediation::kErrorNoNetwork)
        return kNoNetwork;
    return kInternal;
}

void DesktopAdNetwork::Initialize(std::function<void()> onComplete) {
    const auto& s = m_ctx->settings.adNetwork;
    m_ctx->LogAdRequest("adNetwork", "Initialize", "");
    // A forced failure drops `onComplete`: the caller gets no call, just the logged error.
    if (s.control.fail) {
        Log::Error("Second ad network failed to start");
        return;
    }
    m_ctx->worker.Post(AdLoadOutcome::Delay(s), [done = std::move(onComplete)] {
        if (done)
            done();
    });
}

std::unique_ptr<BannerView> DesktopAdNetwork::CreateBannerView(const std::string& unit) {
    // The house ad is picked here, so a view keeps it through repeated loads.
    return std::make_unique<DesktopBannerView>(m_ctx, m_ctx->NextHouseAd(), unit, m_outcome);
}

std::unique_ptr<NativeAdLoader> DesktopAdNetwork::CreateNativeAdLoader(const std::string& unit) {
    return std::make_unique<DesktopNativeAdLoader>(m_ctx, unit, m_outcome);
}

int DesktopAdNetwork::StandardBannerHeightPixels() const {
    // At density 2.625 the 50 dp strip gives 131.25, rounded to 131 pixels.
    const double density = DesktopScreen::Current(m_ctx->settings.ads.device).density;
    return int(std::lround(BannerStrip::kHeightDp * density));
}

}  // namespace lb
