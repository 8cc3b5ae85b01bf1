#pragma once
// AdsManager: the advertising controller the game asks for interstitials and banners.

#include <functional>

#include "game/corelib/KWSingleton.h"

namespace lb {

/// The advertising controller. This first cut answers every request at once (no ad shown);
/// the advertising work completes it.
class AdsManager : public KWSingleton<AdsManager> {
public:
    static constexpr std::string_view TypeName() { return "AdsManager"; }

    /// Kinds of interstitial.
    enum class Placement { None = 0, Light = 1, Video = 2 };

    /// Shows an interstitial of that kind when one is ready; `callback` (may be empty) runs
    /// when the ad's result is delivered.
    void ShowInterstitialAds(Placement placement, std::function<void()> callback);
    /// Shows and hides the banner.
    void ShowBanner() {}
    void HideBanner() {}
};

}  // namespace lb
