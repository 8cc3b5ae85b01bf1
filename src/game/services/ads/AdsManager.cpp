#include "game/services/ads/AdsManager.h"

namespace lb {

void AdsManager::ShowInterstitialAds(Placement placement, std::function<void()> callback) {
    const int index = static_cast<int>(placement);
    if (index >= 0 && index < 3)
        ++m_requestCounts[index];
    if (callback)
        callback();
}

}  // namespace lb
