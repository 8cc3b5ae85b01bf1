#include "game/services/ads/AdsManager.h"

namespace lb {

void AdsManager::ShowInterstitialAds(Placement /*placement*/, std::function<void()> callback) {
    if (callback)
        callback();
}

}  // namespace lb
