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
    /// Makes the banner wanted (shown once one has loaded).
    void ShowBanner() { isBannerShow = true; }
    /// Hides the banner and remembers that it is not wanted.
    void HideBanner() { isBannerShow = false; }

    /// The game wants the banner visible.
    bool isBannerShow = false;
    /// Interstitial requests made so far, by placement (None, Light, Video).
    int m_requestCounts[3] = {0, 0, 0};
};

}  // namespace lb
