/*
 * Turns settings into delayed answers: start-up and the deferred link both go through the
 * context's AnswerLater, and an activation counts only once start-up has been delivered.
 */
#include "sdk/social/DesktopSocialNetwork.h"

#include "engine/log/Log.h"
#include "sdk/core/SdkContext.h"

namespace lb {

DesktopSocialNetwork::DesktopSocialNetwork(SdkContext& ctx)
    : m_ctx(ctx), m_link(ctx.settings.deferredAppLink) {}

void DesktopSocialNetwork::Init(std::function<void()> onInitialized) {
    const auto& c = m_ctx.settings.social;
    // No callback runs on this path and m_initialized stays false, so ActivateApp goes on ignoring
    // calls.
    if (c.fail) {
        Log::Error("Social network failed to start");
        return;
    }
    m_ctx.AnswerLater(c.slowSeconds, [this, done = std::move(onInitialized)] {
        m_initialized = true;
        if (done)
            done();
    });
}

void DesktopSocialNetwork::ActivateApp() {
    if (!m_initialized) {
        Log::Warning("Social network: app activation before start-up ignored");
        return;
    }
    ++m_activations;
    Log::Info("Social network: app activated");
}

void DesktopSocialNetwork::FetchDeferredAppLink(
    std::function<void(const AppLinkResult&)> onResult) {
    const auto& c = m_ctx.settings.social;
    // The answer is fixed before the delay, so a link set meanwhile affects only later fetches. A
    // decline leaves both strings empty.
    AppLinkResult r;
    if (c.fail)
        r.error = "Deferred app link request failed";
    else if (!c.decline)
        r.url = m_link;
    m_ctx.AnswerLater(c.slowSeconds, [r, done = std::move(onResult)] {
        if (done)
            done(r);
    });
}

}  // namespace lb
