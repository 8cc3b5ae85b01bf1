/*
 * Ad calls change per-unit state under m_mutex and post their outcome to the context's worker,
 * which emits the events, while overlays and strips are built in tasks handed to RunOnMain. An
 * interstitial goes from loading to ready to showing, and its close callback clears m_showing so
 * that another can open. A banner's state sits in a BannerShared written by load, show and hide;
 * its pointer also identifies the banner when a late task returns. InitializeSdk has to succeed
 * first, as loads before that end in kErrorNotInitialized.
 */
#include "sdk/ads/DesktopAdMediation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "sdk/core/DesktopScreen.h"
#include "sdk/core/SdkContext.h"

namespace lb {

DesktopAdMediation::DesktopAdMediation(SdkContext& ctx) : m_ctx(ctx) {}

// The overlays live under the Sdk's object and end with it; their callbacks check m_life.
DesktopAdMediation::~DesktopAdMediation() {
    // Expires the weak copies, so a later tap, close or queued opening returns before it touches
    // this object.
    m_life.reset();
}

const AdStandInSettings& DesktopAdMediation::settings() const {
    return m_ctx.settings.ads;
}

void DesktopAdMediation::SetSdkKey(const std::string& key) {
    std::lock_guard lock(m_mutex);
    m_key = key;
}

std::string DesktopAdMediation::sdkKey() const {
    std::lock_guard lock(m_mutex);
    return m_key;
}

void DesktopAdMediation::SetHasUserConsent(bool consent) {
    m_ctx.LogAdRequest("ads", "SetHasUserConsent", "", consent);
    m_consent = consent;
}

void DesktopAdMediation::InitializeSdk() {
    // The first call wins; later ones return here, even after a failed start.
    if (m_initStarted.exchange(true))
        return;
    m_ctx.LogAdRequest("ads", "Initialize", "");
    const bool fail = settings().control.fail;
    const double delay = settings().startSeconds + settings().control.slowSeconds;
    m_ctx.worker.Post(delay, [this, fail] {
        if (fail) {
            Log::Error("Ad mediation failed to start");
            return;
        }
        // Set before the event, so that a handler can start loading ads at once.
        m_initialized = true;
        events().initialized.Emit();
    });
}

bool DesktopAdMediation::IsTablet() const {
    return DesktopScreen::Current(settings().device).tablet;
}

void DesktopAdMediation::LoadInterstitial(const std::string& unit) {
    // 0 means no error so far; a missing start takes precedence over an empty unit.
    int code = 0;
    if (!m_initialized)
        code = kErrorNotInitialized;
    else if (unit.empty())
        code = kErrorInternal;
    {
        std::lock_guard lock(m_mutex);
        // Rejected requests get no entry. A unit already loading or ready is left alone, and the
        // repeated call brings no event.
        if (code == 0) {
            Interstitial& it = m_interstitials[unit];
            if (it.loading || it.ready)
                return;
            it.loading = true;
        }
    }
    m_ctx.LogAdRequest("ads", "LoadInterstitial", unit, m_consent.load());
    if (code == 0)
        code = m_outcome.Decide(settings(), m_ctx);
    // A load before the start fails without delay, but still through the worker, so the caller
    // gets its event there and not inside this call.
    const double delay = code == kErrorNotInitialized ? 0 : AdLoadOutcome::Delay(settings());
    m_ctx.worker.Post(delay, [this, unit, code] {
        m_ctx.LogAdRequest("ads", code == 0 ? "InterstitialLoaded" : "InterstitialLoadFailed",
                           unit);
        {
            // The flags change before the event and the lock ends before it: a handler may show or
            // reload the unit, which takes m_mutex again.
            std::lock_guard lock(m_mutex);
            if (auto it = m_interstitials.find(unit); it != m_interstitials.end()) {
                it->second.loading = false;
                it->second.ready = code == 0;
            }
        }
        if (code != 0)
            events().interstitialLoadFailed.Emit(unit, code);
    });
}

bool DesktopAdMediation::IsInterstitialReady(const std::string& unit) const {
    std::lock_guard lock(m_mutex);
    auto it = m_interstitials.find(unit);
    return it != m_interstitials.end() && it->second.ready;
}

void DesktopAdMediation::ShowInterstitial(const std::string& unit) {
    m_ctx.LogAdRequest("ads", "ShowInterstitial", unit);
    int code = 0;
    {
        // Checking and claiming the ad under one lock keeps two callers from both showing it.
        std::lock_guard lock(m_mutex);
        auto it = m_interstitials.find(unit);
        if (it == m_interstitials.end() || !it->second.ready)
            code = kErrorNotReady;
        else if (m_showing)
            code = kErrorInternal;
        else {
            // Cleared only past the m_showing check: an ad refused because another is open stays
            // ready, while one that hits failDisplay is used up and needs a new load.
            it->second.ready = false;  // an ad is shown once
            if (settings().failDisplay)
                code = kErrorInternal;
            else
                m_showing = true;
        }
    }
    if (code != 0) {
        m_ctx.worker.Post(
            0, [this, unit, code] { events().interstitialDisplayFailed.Emit(unit, code); });
        return;
    }
    HouseAd ad = m_ctx.NextHouseAd();
    m_ctx.RunOnMain([this, unit, ad, life = std::weak_ptr<int>(m_life)] {
        if (life.lock())
            OpenOverlay(unit, ad);
    });
    // Posted once the show is accepted, without waiting for the main thread to open the overlay.
    AdRevenueInfo info{"House", unit, "INTER", settings().revenue};
    m_ctx.worker.Post(0, [this, info] { events().revenuePaid.Emit(info); });
}

void DesktopAdMediation::OpenOverlay(const std::string& unit, const HouseAd& ad) {
    std::weak_ptr<int> life = m_life;
    auto onClose = [this, unit, life] {
        if (!life.lock())
            return;
        {
            // Frees the slot before the hidden event is posted, so its handler can show the next
            // ad.
            std::lock_guard lock(m_mutex);
            m_showing = false;
            m_overlay.reset();
        }
        m_ctx.worker.Post(0, [this, unit] { events().interstitialHidden.Emit(unit); });
    };
    // The link is copied because the callback outlives the ad reference. A click leaves m_showing
    // set; closing is what clears it.
    auto onClick = [this, unit, life, url = ad.url] {
        if (!life.lock())
            return;
        if (!url.empty())
            m_ctx.shell->OpenUrl(url);
        m_ctx.worker.Post(0, [this, unit] { events().interstitialClicked.Emit(unit); });
    };
    Ref<GameObject> overlay =
        OpenInterstitialOverlay(m_ctx.hostTransform(), ad, m_ctx.texts, onClose, onClick);
    std::lock_guard lock(m_mutex);
    m_overlay = overlay;
}

InterstitialOverlay* DesktopAdMediation::shownInterstitial() const {
    std::lock_guard lock(m_mutex);
    auto* o = m_overlay.get();
    return o ? o->GetComponent<InterstitialOverlay>() : nullptr;
}

void DesktopAdMediation::CreateBanner(const std::string& unit) {
    m_ctx.LogAdRequest("ads", "CreateBanner", unit, m_consent.load());
    // A fresh object for each call, so a banner recreated under the same unit can be told from its
    // predecessor.
    auto shared = std::make_shared<BannerShared>();
    {
        std::lock_guard lock(m_mutex);
        if (m_banners.count(unit))
            return;
        // Registered before the strip exists, so ShowBanner and HideBanner already have a state to
        // write to.
        m_banners[unit].shared = shared;
    }
    HouseAd ad = m_ctx.NextHouseAd();
    m_ctx.RunOnMain([this, unit, ad, shared, life = std::weak_ptr<int>(m_life)] {
        if (!life.lock())
            return;
        auto onClick = [this, unit, life, url = ad.url] {
            if (!life.lock())
                return;
            if (!url.empty())
                m_ctx.shell->OpenUrl(url);
            m_ctx.worker.Post(0, [this, unit] { events().bannerClicked.Emit(unit); });
        };
        Ref<GameObject> strip = CreateBannerStrip(m_ctx.hostTransform(), ad, m_ctx.texts, shared,
                                                  onClick, settings().device, /*fullWidth=*/true);
        std::lock_guard lock(m_mutex);
        // Create, destroy and create again before this task runs: the first task finds the second
        // banner's shared state, sees the mismatch and destroys its own strip instead of attaching
        // it.
        auto it = m_banners.find(unit);
        if (it != m_banners.end() && it->second.shared == shared)
            it->second.strip = strip;
        else if (auto* s = strip.get())
            Object::Destroy(s);  // destroyed meanwhile
    });
    LoadBanner(unit, shared);
}

void DesktopAdMediation::LoadBanner(const std::string& unit, std::shared_ptr<BannerShared> shared) {
    // No outcome is drawn before the SDK has started. Unlike an interstitial, a banner refused for
    // this still waits the usual load delay.
    const int code = m_initialized ? m_outcome.Decide(settings(), m_ctx) : kErrorNotInitialized;
    const double revenue = settings().revenue;
    m_ctx.worker.Post(AdLoadOutcome::Delay(settings()), [this, unit, code, shared, revenue] {
        {
            std::lock_guard lock(m_mutex);
            auto it = m_banners.find(unit);
            // The pointer comparison also drops a load whose banner was destroyed and recreated
            // meanwhile; such a load emits nothing.
            if (it == m_banners.end() || it->second.shared != shared)
                return;  // destroyed
        }
        bool shown = false;
        {
            // Taken after m_mutex is released. The snapshot in shown lets the events go out with
            // neither lock held.
            std::lock_guard lock(shared->mutex);
            shared->loaded = code == 0;
            shown = shared->loaded && shared->wanted;
        }
        if (code != 0) {
            events().bannerLoadFailed.Emit(unit, code);
            return;
        }
        events().bannerLoaded.Emit(unit);
        // An impression (and its revenue) only for a banner that is on screen.
        if (shown)
            events().revenuePaid.Emit(AdRevenueInfo{"House", unit, "BANNER", revenue});
    });
}

void DesktopAdMediation::ShowBanner(const std::string& unit) {
    m_ctx.LogAdRequest("ads", "ShowBanner", unit);
    bool appears = false;
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_banners.find(unit); it != m_banners.end()) {
            // Nested locks go m_mutex first, then the banner's own; the reverse order elsewhere
            // could deadlock.
            std::lock_guard l(it->second.shared->mutex);
            // Whichever of loaded and wanted turns true last reports the impression. Loaded first,
            // then shown: it is reported here. Shown first: LoadBanner reports it. A second show
            // without a hide between reports nothing.
            appears = it->second.shared->loaded && !it->second.shared->wanted;
            it->second.shared->wanted = true;
        }
    }
    // A loaded banner coming on screen makes an impression.
    if (appears) {
        const double revenue = settings().revenue;
        m_ctx.worker.Post(0, [this, unit, revenue] {
            events().revenuePaid.Emit(AdRevenueInfo{"House", unit, "BANNER", revenue});
        });
    }
}

void DesktopAdMediation::HideBanner(const std::string& unit) {
    m_ctx.LogAdRequest("ads", "HideBanner", unit);
    std::lock_guard lock(m_mutex);
    if (auto it = m_banners.find(unit); it != m_banners.end()) {
        std::lock_guard l(it->second.shared->mutex);
        // The loaded flag stays, so the next ShowBanner needs no new load and counts as another
        // impression.
        it->second.shared->wanted = false;
    }
}

void DesktopAdMediation::DestroyBanner(const std::string& unit) {
    m_ctx.LogAdRequest("ads", "DestroyBanner", unit);
    Ref<GameObject> strip;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_banners.find(unit);
        if (it == m_banners.end())
            return;
        // Null if the strip is not built yet; the task from CreateBanner then finds no entry and
        // destroys the strip itself.
        strip = it->second.strip;
        m_banners.erase(it);
    }
    // Captures just the strip and not this object, so it needs no m_life check.
    m_ctx.RunOnMain([strip] {
        if (auto* s = strip.get())
            Object::Destroy(s);
    });
}

BannerStrip* DesktopAdMediation::bannerStrip(const std::string& unit) const {
    std::lock_guard lock(m_mutex);
    auto it = m_banners.find(unit);
    // Null for an unknown unit, and below also while the strip is still waiting to be built.
    if (it == m_banners.end())
        return nullptr;
    auto* s = it->second.strip.get();
    return s ? s->GetComponent<BannerStrip>() : nullptr;
}

}  // namespace lb
