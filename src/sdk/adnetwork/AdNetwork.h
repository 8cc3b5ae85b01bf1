#pragma once
// AdNetwork: the second ad network's SDK: a top banner view and native ads.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "sdk/core/Notifier.h"

namespace lb {

class GameObject;

/// One ad request; `extras` carries network options such as "npa" = "0".
struct AdRequest {
    std::map<std::string, std::string> extras;
};

/// Whether `request` lets the network personalise its ads: not when "npa" is "1".
inline bool Personalised(const AdRequest& request) {
    const auto it = request.extras.find("npa");
    return it == request.extras.end() || it->second != "1";
}

/// A banner of the standard size placed at the top of the screen. Notifications may arrive on
/// any thread.
class BannerView {
public:
    virtual ~BannerView() = default;
    /// Loads an ad into the view; `loaded` or `failedToLoad` follows.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Removes the view; it reports nothing afterwards.
    virtual void Destroy() = 0;

    Notifier<> loaded;
    /// The error's text.
    Notifier<std::string> failedToLoad;
    /// The ad was tapped and opens its destination.
    Notifier<> opening;
};

/// A loaded native ad: its parts, and the views that show them. A tap on a registered view
/// counts as a click on the ad.
class NativeAd {
public:
    virtual ~NativeAd() = default;
    virtual std::string GetHeadlineText() const = 0;
    virtual std::string GetBodyText() const = 0;
    virtual std::string GetCallToActionText() const = 0;
    /// The ad's pictures (may be empty).
    virtual std::vector<SpriteRef> GetImageTextures() const = 0;
    /// The advertiser's icon, or null.
    virtual SpriteRef GetIconTexture() const = 0;
    /// The network's ad-choices logo, or null.
    virtual SpriteRef GetAdChoicesLogoTexture() const = 0;

    /// Register the object showing each part; each returns false when it cannot.
    virtual bool RegisterHeadlineTextGameObject(GameObject* view) = 0;
    virtual bool RegisterBodyTextGameObject(GameObject* view) = 0;
    virtual bool RegisterCallToActionGameObject(GameObject* view) = 0;
    virtual bool RegisterIconImageGameObject(GameObject* view) = 0;
    virtual bool RegisterImageGameObjects(const std::vector<GameObject*>& views) = 0;
    virtual bool RegisterAdChoicesLogoGameObject(GameObject* view) = 0;
    /// Releases the ad; its registered views stop counting clicks.
    virtual void Destroy() = 0;
};

/// Loads native ads of one unit. Notifications may arrive on any thread.
class NativeAdLoader {
public:
    virtual ~NativeAdLoader() = default;
    virtual void LoadAd(const AdRequest& request) = 0;

    Notifier<std::shared_ptr<NativeAd>> loaded;
    /// The error's text.
    Notifier<std::string> failedToLoad;
};

/// The second ad network's SDK.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    /// Starts the SDK; `onComplete` runs once it has started (on any thread).
    virtual void Initialize(std::function<void()> onComplete) = 0;
    /// A banner view of the standard size at the top of the screen, for the unit.
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& unit) = 0;
    /// A native-ad loader for the unit.
    virtual std::unique_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& unit) = 0;
    /// The standard banner's height in pixels on this screen.
    virtual int StandardBannerHeightPixels() const = 0;
};

}  // namespace lb
