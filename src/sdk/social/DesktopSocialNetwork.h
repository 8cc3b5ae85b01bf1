#pragma once
// DesktopSocialNetwork: the social-network SDK on a desktop: start-up and a settable app link.

#include <string>

#include "sdk/social/SocialNetwork.h"

namespace lb {

struct SdkContext;

/// Starts after the configured delay, logs activations, and answers the deferred app link with
/// the configured (or test-set) address.
class DesktopSocialNetwork final : public SocialNetwork {
public:
    explicit DesktopSocialNetwork(SdkContext& ctx);

    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override;
    void FetchDeferredAppLink(std::function<void(const AppLinkResult&)> onResult) override;

    /// The link the next fetch answers with (empty: none).
    void SetDeferredAppLink(std::string url) { m_link = std::move(url); }
    bool initialized() const { return m_initialized; }
    int activations() const { return m_activations; }

private:
    SdkContext& m_ctx;
    std::string m_link;
    bool m_initialized = false;
    int m_activations = 0;
};

}  // namespace lb
