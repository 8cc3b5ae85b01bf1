/*
 * Turns a house ad into a native ad whose views belong to the caller. Each registered view gets a
 * tap area holding the ad's click record; the record counts the tap and opens the link, until
 * Destroy marks it dead. Since the record is shared, a view that outlives its ad can still be
 * tapped and does nothing. The loader makes the ad at once but hands it over later from the SDK
 * worker.
 */
#include "sdk/adnetwork/DesktopNativeAd.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "sdk/adnetwork/AdPictures.h"
#include "sdk/adnetwork/DesktopAdNetwork.h"
#include "sdk/ads/AdLoadOutcome.h"
#include "sdk/core/EmitGate.h"
#include "sdk/core/SdkContext.h"

namespace lb {

void NativeAdClicks::Click() {
    if (!live)
        return;
    ++count;
    Log::Info("Native ad clicked");
    if (auto c = ctx.lock(); c && !url.empty())
        c->shell->OpenUrl(url);
}

void NativeAdTapArea::OnPointerClick(PointerEventData&) {
    Tap();
}

void NativeAdTapArea::Tap() {
    if (clicks)
        clicks->Click();
}

DesktopNativeAd::DesktopNativeAd(std::weak_ptr<SdkContext> ctx, const HouseAd& ad,
                                 const AdStandInSettings& settings)
    : m_ad(ad) {
    // A configured picture size shows how a slot fits wide, square and tall pictures.
    if (settings.imageWidth > 0)
        m_image = DrawAdPicture(ad.accent, settings.imageWidth, settings.imageHeight);
    else
        m_image = ad.image ? ad.image : DrawAdPicture(ad.accent, 1200, 628);
    // With `icon` off, GetIconTexture returns null even if the house ad has an icon.
    if (settings.icon)
        m_icon = ad.icon ? ad.icon : DrawAdPicture(ad.accent, 128, 128);
    m_adChoices = DrawAdChoicesLogo(40);
    m_clicks->ctx = std::move(ctx);
    m_clicks->url = ad.url;
}

DesktopNativeAd::~DesktopNativeAd() {
    Destroy();
}

bool DesktopNativeAd::Register(GameObject* view) {
    if (!view || !m_clicks->live)
        return false;
    auto* area = view->GetComponent<NativeAdTapArea>();
    if (!area)
        area = view->AddComponent<NativeAdTapArea>();
    area->clicks = m_clicks;  // a view reused for a newer ad counts for that one
    return true;
}

bool DesktopNativeAd::RegisterImageGameObjects(const std::vector<GameObject*>& views) {
    bool all = !views.empty();
    // `Register` comes first in the condition, so a failure does not stop the later views: for {a,
    // null, b} both a and b are registered and the result is false. An empty list also gives
    // false.
    for (GameObject* v : views)
        all = Register(v) && all;
    return all;
}

void DesktopNativeAd::Destroy() {
    m_clicks->live = false;
}

DesktopNativeAdLoader::DesktopNativeAdLoader(std::shared_ptr<SdkContext> ctx, std::string unit,
                                             std::shared_ptr<AdLoadOutcome> outcome)
    : m_ctx(ctx),
      m_unit(std::move(unit)),
      m_outcome(std::move(outcome)),
      m_gate(std::make_shared<EmitGate>()) {}

DesktopNativeAdLoader::~DesktopNativeAdLoader() {
    // Loads still waiting on the worker then end without a notification.
    m_gate->Close();
}

void DesktopNativeAdLoader::LoadAd(const AdRequest& request) {
    auto c = m_ctx.lock();
    if (!c)
        return;
    m_lastRequest = request;
    c->LogAdRequest("adNetwork", "LoadNativeAd", m_unit, Personalised(request));
    const auto& s = c->settings.adNetwork;
    const int code = m_outcome->Decide(s, *c);
    // The ad and its pictures are made on the calling thread; a failed load takes no house ad.
    auto ad = code == 0 ? std::make_shared<DesktopNativeAd>(c, c->NextHouseAd(), s) : nullptr;
    c->worker.Post(AdLoadOutcome::Delay(s),
                   [gate = m_gate, code, ad, loaded = loaded, failed = failedToLoad]() mutable {
                       gate->Deliver([&] {
                           if (code == 0)
                               loaded.Emit(std::shared_ptr<NativeAd>(ad));
                           else
                               failed.Emit(DesktopAdNetwork::ErrorText(code));
                       });
                   });
}

}  // namespace lb
