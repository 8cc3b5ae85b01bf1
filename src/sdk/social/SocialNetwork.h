#pragma once
// SocialNetwork: the social-network SDK: start-up, app activation, deferred app links.

#include <functional>
#include <string>

namespace lb {

/// The answer to a deferred app-link request.
struct AppLinkResult {
    /// The link the app was installed through; empty when there is none.
    std::string url;
    /// The error's text; empty on success.
    std::string error;
};

/// The social-network SDK. Answers arrive on the main thread.
class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;
    /// Starts the SDK; `onInitialized` runs once it has started.
    virtual void Init(std::function<void()> onInitialized) = 0;
    /// Reports that the app was activated (opened).
    virtual void ActivateApp() = 0;
    /// Asks for the link the app was installed through.
    virtual void FetchDeferredAppLink(std::function<void(const AppLinkResult&)> onResult) = 0;
};

}  // namespace lb
