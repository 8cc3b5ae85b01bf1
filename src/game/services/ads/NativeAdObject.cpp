/*
 * Fills a screen slot with the native ad held by AdsManager, part by part, and registers the
 * filled parts with the ad. Start records the box sizes and then lays out; while enabled, each
 * successful load event lays out again. LayoutAd answers an error text from TryLayout by switching
 * to the cross-promotion object, whereas an empty text means success or nothing to show.
 * Destruction requests the next ad.
 */
#include "game/services/ads/NativeAdObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/ads/AdsManager.h"
#include "sdk/adnetwork/AdNetwork.h"

namespace lb {

namespace {

Vec2 PictureSize(const SpriteRef& s) {
    return {float(s->width), float(s->height)};
}

/// Shows a picture whole on `image`: the full sprite, centred.
void ShowWhole(Image& image, const SpriteRef& picture) {
    image.SetSprite(picture);
    image.SetType(Image::Type::Simple);
    image.preserveAspect = false;
    if (RectTransform* rt = image.rectTransform())
        rt->SetPivot({0.5f, 0.5f});
    image.gameObject()->SetActive(true);
}

}  // namespace

// In a 300 by 200 box, a 600 by 300 picture gives 0.5 * 300 = 150, which fits, so the result is
// 300 by 150. A 500 by 400 picture would come out 240 high, so the height is held at 200 and the
// width becomes 250. A picture with a zero or negative side gets the whole box, which also avoids
// dividing by zero.
Vec2 NativeAdObject::FitImageSize(Vec2 box, Vec2 picture) {
    const float W = box.x, H = box.y, w = picture.x, h = picture.y;
    if (w <= 0 || h <= 0)
        return box;
    if (w > h) {
        if (h / w * W > H)
            return {w / h * H, H};
        return {W, h / w * W};
    }
    return {w / h * H, H};
}

void NativeAdObject::OnEnable() {
    // The callback holds a bare this, so OnDisable has to drop the subscription. A failed load is
    // ignored and the slot keeps its content.
    m_subscription = AdsManager::OnNativeAdLoaded.Subscribe([this](bool loaded) {
        if (loaded)
            LayoutAd();
    });
}

void NativeAdObject::OnDisable() {
    m_subscription.Reset();
}

void NativeAdObject::Start() {
    // Measured before the LayoutAd call below, which overwrites these same sizes; measuring
    // afterwards would take the last picture's size for the box.
    if (m_imageNativeAdsImage)
        if (RectTransform* rt = m_imageNativeAdsImage->rectTransform())
            m_imageOriginSize = rt->sizeDelta();
    if (m_imageAdChoiceIcon)
        if (RectTransform* rt = m_imageAdChoiceIcon->rectTransform())
            m_imageAcIconOriginSize = rt->sizeDelta();
    LayoutAd();
}

void NativeAdObject::OnDestroy() {
    m_subscription.Reset();
    // The next screen that shows a native ad finds one ready.
    if (AdsManager* ads = AdsManager::Existing())
        ads->InitNative();
}

void NativeAdObject::LayoutAd() {
    const std::string error = TryLayout();
    if (error.empty())
        return;
    Log::Warning("Native ad not shown: " + error);
    if (m_crossObject)
        m_crossObject->SetActive(true);
    // Hides a layout that may have been filled only in part before the error.
    if (m_nativeObject)
        m_nativeObject->SetActive(false);
}

std::string NativeAdObject::TryLayout() {
    // 1-2. An ad with at least one picture, else the slot stays as it is.
    AdsManager* ads = AdsManager::Existing();
    const std::shared_ptr<NativeAd> ad = ads ? ads->GetNativeAd() : nullptr;
    if (!ad)
        return "";
    const std::vector<SpriteRef> images = ad->GetImageTextures();
    if (images.empty())
        return "";

    // 3. The native layout in place of the cross-promotion object.
    if (!m_crossObject || !m_nativeObject)
        return "the slot has no native or cross-promotion object";
    // From here on an error leaves the slot on the native layout, and LayoutAd has to switch it
    // back.
    m_crossObject->SetActive(false);
    m_nativeObject->SetActive(true);

    // 4-5. The main picture, whole, in the recorded box.
    if (!m_imageNativeAdsImage)
        return "no main picture";
    // A null first picture only hides this image; the remaining parts are still laid out.
    if (const SpriteRef& picture = images.front()) {
        ShowWhole(*m_imageNativeAdsImage, picture);
        m_imageNativeAdsImage->rectTransform()->SetSizeDelta(
            FitImageSize(m_imageOriginSize, PictureSize(picture)));
        if (!ad->RegisterImageGameObjects({m_imageNativeAdsImage->gameObject()}))
            return "the main picture could not be registered";
    } else {
        m_imageNativeAdsImage->gameObject()->SetActive(false);
    }

    // 6. The advertiser's icon.
    if (!m_imageNativeIcon)
        return "no icon image";
    if (const SpriteRef icon = ad->GetIconTexture()) {
        ShowWhole(*m_imageNativeIcon, icon);
        if (!ad->RegisterIconImageGameObject(m_imageNativeIcon->gameObject()))
            return "the icon could not be registered";
    } else {
        m_imageNativeIcon->gameObject()->SetActive(false);
    }

    // 7. The ad-choices logo at the recorded height.
    if (!m_imageAdChoiceIcon)
        return "no ad-choices image";
    if (const SpriteRef logo = ad->GetAdChoicesLogoTexture()) {
        ShowWhole(*m_imageAdChoiceIcon, logo);
        const Vec2 size = PictureSize(logo);
        const float h = m_imageAcIconOriginSize.y;
        // A 40 by 20 logo at a recorded height of 30 becomes 60 by 30.
        m_imageAdChoiceIcon->rectTransform()->SetSizeDelta({size.x / size.y * h, h});
        if (!ad->RegisterAdChoicesLogoGameObject(m_imageAdChoiceIcon->gameObject()))
            return "the ad-choices logo could not be registered";
    } else {
        m_imageAdChoiceIcon->gameObject()->SetActive(false);
    }

    // 8. The texts and the call to action.
    if (!m_textTitle || !m_textDesc || !m_textInstall || !m_buttonInstall)
        return "a text or the call-to-action button is missing";
    m_textTitle->SetText(ad->GetHeadlineText());
    m_textDesc->SetText(ad->GetBodyText());
    m_textInstall->SetText(ad->GetCallToActionText());
    // The chain stops at the first registration that fails, leaving the later ones untried.
    if (!ad->RegisterHeadlineTextGameObject(m_textTitle->gameObject()) ||
        !ad->RegisterBodyTextGameObject(m_textDesc->gameObject()) ||
        !ad->RegisterCallToActionGameObject(m_buttonInstall.get()))
        return "a text could not be registered";

    // 9.
    m_isShownNativeAd = true;
    return "";
}

}  // namespace lb
