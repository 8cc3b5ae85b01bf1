#pragma once
// AdsManager: the one controller through which the game shows interstitials, the top banner
// and the native ad, over the ad-mediation SDK and the second ad network.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/corelib/KWSingleton.h"
#include "sdk/core/Notifier.h"

namespace lb {

class AdMediation;
class AdNetwork;
class BannerView;
class NativeAd;
class NativeAdLoader;
struct AdRevenueInfo;

/// The advertising controller: interstitials by placement from the mediation SDK, the banner
/// at the top (the mediation SDK's on phones, the second network's on tablets) and one native
/// ad from the second network. It applies no frequency rule; the call sites decide.
///
/// The SDKs notify on their own threads. The closing of an interstitial is handed to the frame
/// loop through `interstitialShown` under `threadLock` and read by a 0.1 s poll; every other
/// notification is handed to the frame loop through the Sdk's main-thread queue. Game
/// callbacks therefore always run on the main thread.
class AdsManager : public KWSingleton<AdsManager> {
public:
    static constexpr std::string_view TypeName() { return "AdsManager"; }

    /// Kinds of interstitial; each selects a mediation unit (None: no unit).
    enum class Placement { None = 0, Light = 1, Video = 2 };

    /// Seconds between two passes of the callback poll.
    static constexpr double kPollSeconds = 0.1;
    /// Seconds before interstitials are loaded again after a failed load.
    static constexpr double kRetrySeconds = 3;

    /// Raised on the main thread when a native-ad request ends: true when a new ad is held,
    /// false when the request failed.
    static inline Notifier<bool> OnNativeAdLoaded;

    /// The native ad held, or null.
    std::shared_ptr<NativeAd> nativeAd;
    /// A native-ad request is under way.
    bool isNativeInRequest = false;
    /// The callback of the latest interstitial request (may be empty).
    std::function<void(bool)> interstitialCallback;
    /// The placement of the latest interstitial request.
    Placement placement = Placement::None;
    /// The tablet banner view, or null.
    std::unique_ptr<BannerView> adMobBanner;
    /// Video requests since the last closed video interstitial (dropped ones not counted).
    int requestCount = 0;
    /// Video requests since start (dropped ones not counted).
    int totalRequestCount = 0;
    /// Guards `interstitialShown`.
    std::mutex threadLock;
    /// An interstitial has closed and its callback is still to be delivered.
    bool interstitialShown = false;
    /// The current banner has loaded.
    bool isBannerLoaded = false;
    /// The game wants the banner visible.
    bool isBannerShow = false;
    /// The device is a tablet (asked once at start-up).
    bool isTablet = false;
    /// An interstitial is on screen (also cleared by the SDK's thread).
    std::atomic<bool> isFullscreenAdsShowing{false};

    AdsManager();
    ~AdsManager() override;

    /// Does nothing; calling it through Instance creates the controller.
    void Init() {}
    /// Shows an interstitial of `placement` when one is ready; `callback` (may be empty) gets
    /// true on the frame loop after it closes, or false at once when none is ready. A request
    /// while an interstitial is on screen is dropped and its callback never runs.
    void ShowInterstitialAds(Placement placement, std::function<void(bool)> callback);
    /// Makes the banner visible, now or as soon as it loads.
    void ShowBanner();
    /// Hides the banner and remembers that it is not wanted.
    void HideBanner();
    /// Destroys the banner and requests a new one.
    void ResetBanner();
    /// Destroys the banner.
    void DestroyBanner();
    /// The standard banner's height in pixels on this device; 0 when banners are switched off.
    int GetBannerHeight();
    /// Requests a native ad unless a request is under way.
    void InitNative();
    /// True while a native ad is held.
    bool HasNativeAd() const { return nativeAd != nullptr; }
    /// The native ad held, or null.
    std::shared_ptr<NativeAd> GetNativeAd() const { return nativeAd; }

    /// The mediation unit of a placement ("" for None).
    static std::string UnitFor(Placement placement);

    /// Subscribes to the mediation SDK's notifications (and restarts the poll after a pause).
    void OnEnable() override;
    /// Gives the mediation SDK its key and consent, starts it, asks whether the device is a
    /// tablet, starts the callback poll and asks for the advertising id.
    void Start() override;
    /// Unsubscribes from the mediation SDK.
    void OnDisable() override;
    /// Releases the banner view and the native ad.
    void OnDestroy() override;

private:
    /// Hands a job to the frame loop, where it runs while this controller lives; made on the
    /// main thread, called from any.
    using Poster = std::function<void(std::function<void()>)>;
    Poster MainThreadPoster();
    void LoadInterstitials();
    /// The second network's "npa" option: "1" (non-personalised ads only) until the player
    /// consents, else "0".
    static std::string NonPersonalisedFlag();
    void LoadBanner();
    Routine CallbackPoll();
    Routine RetryLoad();
    Routine LogAdvertisingId();
    void DeliverClosedInterstitial();

    void OnSdkInitialized();
    void OnInterstitialLoadFailed(int errorCode);
    void OnInterstitialDisplayFailed();
    void OnInterstitialHidden();
    void OnInterstitialClicked();
    void OnBannerLoaded();
    void OnBannerLoadFailed(int errorCode);
    void OnBannerClicked();
    void OnAdRevenuePaid(const AdRevenueInfo& info);
    void OnTabletBannerLoaded(int viewId);
    void OnTabletBannerFailed(int viewId, const std::string& error);
    void OnNativeLoaded(std::shared_ptr<NativeAd> ad);
    void OnNativeFailed(const std::string& error);

    std::vector<Subscription> m_subscriptions;
    std::vector<Subscription> m_bannerSubscriptions;
    int m_bannerViewId = 0;  // the tablet view's number, one more for each view made
    std::unique_ptr<NativeAdLoader> m_nativeLoader;
    std::vector<Subscription> m_nativeSubscriptions;
    bool m_started = false;
    bool m_polling = false;
    /// Shared with the answers handed to the frame loop; they run only while it lives.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace lb
