#pragma once
// AdOverlays: the desktop ads drawn as screens of their own: a full-screen interstitial with
// a close button after 2 seconds, and a banner strip at the top.

#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/core/DesktopScreen.h"
#include "sdk/core/StandInTexts.h"

namespace lb {

class GameObject;
class Transform;

/// What a banner strip shows, shared between the SDK (any thread) and the strip (main thread).
struct BannerShared {
    std::mutex mutex;
    bool loaded = false;
    bool wanted = false;
    /// Visible when loaded and wanted.
    bool visible() {
        std::lock_guard lock(mutex);
        return loaded && wanted;
    }
};

/// The interstitial overlay's behaviour: counts real time until the close button appears.
class InterstitialOverlay : public Component {
public:
    /// Seconds of real time before the close button appears.
    static constexpr float kCloseDelay = 2.0f;

    std::function<void()> onClose;
    std::function<void()> onClick;
    Ref<GameObject> closeButton;

    void Update() override;
    /// True once the close button is shown.
    bool closeVisible() const { return m_elapsed >= kCloseDelay; }
    /// Presses the close button: closes the overlay when the button is shown.
    bool Close();
    /// Taps the advertisement.
    void Click();

private:
    float m_elapsed = 0;
    bool m_closed = false;
};

/// Shows or hides a banner strip's content as its shared state changes, and keeps it a
/// standard banner (320 x 50 density-independent pixels) at the top edge of the screen.
class BannerStrip : public Component {
public:
    /// The banner's size in density-independent pixels.
    static constexpr float kWidthDp = 320, kHeightDp = 50;

    std::shared_ptr<BannerShared> shared;
    std::function<void()> onClick;
    /// The strip: the ad (designed at 320 x 50 units, scaled) and, for a full-width banner,
    /// the band behind it across the screen.
    Ref<GameObject> content;
    Ref<GameObject> ad;
    Ref<GameObject> band;
    /// The pretended device ("phone", "tablet" or "" for the screen's shape).
    std::string device;

    void Update() override;
    /// Taps the banner (only while it is visible).
    bool Click();
    /// The banner's height in world units as last laid out.
    float worldHeight() const { return m_worldHeight; }

private:
    void Layout();
    float m_worldHeight = 0;
};

/// Opens the interstitial overlay for `ad` under `parent` (see overlay::CreateCanvas); its "AD"
/// badge says it in the language of `tr`.
Ref<GameObject> OpenInterstitialOverlay(Transform* parent, const HouseAd& ad,
                                        const StandInTexts& tr, std::function<void()> onClose,
                                        std::function<void()> onClick);
/// Creates the banner strip for `ad` at the top of the screen, hidden until `shared` says so;
/// a `fullWidth` one (the mediation SDK's) lays a band across the screen behind the ad.
Ref<GameObject> CreateBannerStrip(Transform* parent, const HouseAd& ad, const StandInTexts& tr,
                                  std::shared_ptr<BannerShared> shared,
                                  std::function<void()> onClick, std::string device,
                                  bool fullWidth);

}  // namespace lb
