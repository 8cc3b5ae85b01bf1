#pragma once
// NativeAdObject: lays out the native ad the advertising controller holds in a screen's slot,
// or shows the cross-promotion object in its place.

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "game/services/ads/NativeAdCommon.h"
#include "sdk/core/Notifier.h"

namespace lb {

class GameObject;
class Image;
class Text;

/// Shows the held native ad with the game's own images and texts, registering each part with
/// the ad so that taps on it count as clicks; without a usable ad the slot keeps what it shows
/// (the screen layout starts it on the cross-promotion object), and an error while laying out
/// falls back to that object. Each destruction asks for a new native ad.
class NativeAdObject : public NativeAdCommon {
public:
    /// The native layout and the cross-promotion object shown instead (scene).
    Ref<GameObject> m_nativeObject;
    Ref<GameObject> m_crossObject;
    /// The ad's main picture, the advertiser's icon and the network's ad-choices logo (scene).
    Ref<Image> m_imageNativeAdsImage;
    Ref<Image> m_imageNativeIcon;
    Ref<Image> m_imageAdChoiceIcon;
    /// The headline, the body text and the call-to-action caption (scene).
    Ref<Text> m_textTitle;
    Ref<Text> m_textDesc;
    Ref<Text> m_textInstall;
    /// The call-to-action button (scene).
    Ref<GameObject> m_buttonInstall;
    /// Set once an ad has been laid out.
    bool m_isShownNativeAd = false;
    /// The main picture's and the logo's sizes as laid out, recorded at the first run.
    Vec2 m_imageOriginSize;
    Vec2 m_imageAcIconOriginSize;

    /// The size of a `picture` shown whole within a `box`, keeping its proportions: a wide
    /// picture takes the box's width unless that makes it too high, a square or tall one
    /// takes the box's height.
    static Vec2 FitImageSize(Vec2 box, Vec2 picture);

    /// Listens for new native ads while active.
    void OnEnable() override;
    void OnDisable() override;
    /// Records the laid-out sizes and lays out the ad held.
    void Start() override;
    /// Asks the advertising controller for a new native ad.
    void OnDestroy() override;
    /// Lays out the held ad; an error shows the cross-promotion object instead.
    void LayoutAd();

private:
    /// The layout's steps; returns the error that stopped them, or "" (also when there is
    /// nothing to lay out).
    std::string TryLayout();
    Subscription m_subscription;
};

}  // namespace lb
