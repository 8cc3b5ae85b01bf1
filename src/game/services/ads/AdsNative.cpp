// AdsManager's native ad: one held at a time, from the second ad network.
#include "engine/log/Log.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/config/Define.h"
#include "sdk/Sdk.h"
#include "sdk/adnetwork/AdNetwork.h"

namespace lb {

void AdsManager::InitNative() {
    // One request runs at a time: a call made while one is pending returns at once, and either
    // outcome handler clears the flag.
    if (isNativeInRequest)
        return;
    AdRequest request;
    request.extras["npa"] = NonPersonalisedFlag();
    m_nativeSubscriptions.clear();
    m_nativeLoader = Sdk::Get().adNetwork().CreateNativeAdLoader(Define::Get().AdMobNativeKey);
    const Poster post = MainThreadPoster();
    // Both events are subscribed before LoadAd, so an early answer is not missed; the handlers
    // only post, and the state changes in the posted call.
    m_nativeSubscriptions.push_back(m_nativeLoader->loaded.Subscribe(
        [this, post](std::shared_ptr<NativeAd> ad) { post([this, ad] { OnNativeLoaded(ad); }); }));
    m_nativeSubscriptions.push_back(
        m_nativeLoader->failedToLoad.Subscribe([this, post](const std::string& error) {
            post([this, error] { OnNativeFailed(error); });
        }));
    m_nativeLoader->LoadAd(request);
    isNativeInRequest = true;
}

void AdsManager::OnNativeLoaded(std::shared_ptr<NativeAd> ad) {
    isNativeInRequest = false;
    // The held ad is destroyed only once its replacement has arrived, so a failed request leaves
    // it in place.
    if (nativeAd)
        nativeAd->Destroy();
    nativeAd = std::move(ad);
    // Emitted after the swap, so listeners find the new ad in nativeAd.
    OnNativeAdLoaded.Emit(true);
}

void AdsManager::OnNativeFailed(const std::string& error) {
    isNativeInRequest = false;
    OnNativeAdLoaded.Emit(false);
    Log::Info("Native ad failed to load: " + error);
}

}  // namespace lb
