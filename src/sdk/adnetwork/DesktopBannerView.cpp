/*
 * Shows one house ad in a strip and imitates the loading of an ad into it. Building and removing
 * the strip are jobs for the main thread, while load results and taps are reported from the SDK
 * worker. The two sides meet in the shared flags, which hold whether an ad has loaded and whether
 * the strip is wanted. A gate, closed by Destroy, silences the work still queued.
 */
#include "sdk/adnetwork/DesktopBannerView.h"

#include "engine/core/GameObject.h"
#include "sdk/adnetwork/DesktopAdNetwork.h"
#include "sdk/ads/AdLoadOutcome.h"
#include "sdk/core/EmitGate.h"
#include "sdk/core/SdkContext.h"

namespace lb {

DesktopBannerView::DesktopBannerView(std::shared_ptr<SdkContext> ctx, HouseAd ad, std::string unit,
                                     std::shared_ptr<AdLoadOutcome> outcome)
    : m_ctx(ctx),
      m_ad(std::move(ad)),
      m_unit(std::move(unit)),
      m_outcome(std::move(outcome)),
      m_gate(std::make_shared<EmitGate>()) {
    // The jobs capture neither the view nor a strong context, so they can run after either has
    // gone.
    std::weak_ptr<SdkContext> weak = ctx;
    auto onClick = [weak, gate = m_gate, opening = opening, url = m_ad.url] {
        auto c = weak.lock();
        if (!c || !gate->open())
            return;
        if (!url.empty())
            c->shell->OpenUrl(url);
        c->worker.Post(0, [gate, opening] { gate->Deliver([&] { opening.Emit(); }); });
    };
    ctx->RunOnMain([weak, gate = m_gate, ad = m_ad, shared = m_shared, slot = m_strip, onClick] {
        auto c = weak.lock();
        if (!c || !gate->open())
            return;
        *slot = CreateBannerStrip(c->hostTransform(), ad, c->texts, shared, onClick,
                                  c->settings.ads.device,
                                  /*fullWidth=*/false);
    });
}

DesktopBannerView::~DesktopBannerView() {
    Destroy();
}

void DesktopBannerView::LoadAd(const AdRequest& request) {
    auto c = m_ctx.lock();
    if (!c || !m_gate->open())
        return;
    m_lastRequest = request;
    c->LogAdRequest("adNetwork", "LoadBanner", m_unit, Personalised(request));
    const auto& s = c->settings.adNetwork;
    const int code = m_outcome->Decide(s, *c);
    c->worker.Post(AdLoadOutcome::Delay(s), [gate = m_gate, shared = m_shared, code,
                                             loaded = loaded, failed = failedToLoad] {
        gate->Deliver([&] {
            {
                // The lock ends before the notification, so a handler may call Show or Hide. A
                // failed reload also clears the flag left by an earlier success.
                std::lock_guard lock(shared->mutex);
                shared->loaded = code == 0;
            }
            if (code == 0)
                loaded.Emit();
            else
                failed.Emit(DesktopAdNetwork::ErrorText(code));
        });
    });
}

void DesktopBannerView::Show() {
    std::lock_guard lock(m_shared->mutex);
    m_shared->wanted = true;
}

void DesktopBannerView::Hide() {
    std::lock_guard lock(m_shared->mutex);
    m_shared->wanted = false;
}

void DesktopBannerView::Destroy() {
    if (!m_gate->open())
        return;
    m_gate->Close();
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->wanted = false;
    }
    // The slot is read when the job runs; it is empty if the closed gate stopped the strip from
    // being built.
    if (auto c = m_ctx.lock())
        c->RunOnMain([slot = m_strip] {
            if (auto* s = slot->get())
                Object::Destroy(s);
        });
}

BannerStrip* DesktopBannerView::strip() const {
    auto* s = m_strip->get();
    return s ? s->GetComponent<BannerStrip>() : nullptr;
}

}  // namespace lb
