#pragma once
// DesktopSharePlugin: sharing on a desktop: the text to the clipboard and a share sheet that
// says so.

#include <string>

#include "sdk/share/SharePlugin.h"

namespace lb {

struct SdkContext;

/// Shares only the screenshot file of the data folder (anything else is refused and logged):
/// copies the text to the clipboard and shows the share sheet. The picture stays in the data
/// folder; the desktop's opener is not handed file: addresses.
class DesktopSharePlugin final : public SharePlugin {
public:
    explicit DesktopSharePlugin(SdkContext& ctx) : m_ctx(ctx) {}
    void ShareFile(const std::string& path, const std::string& text) override;
    int shares() const { return m_shares; }
    /// The one file a share may carry, in the data folder.
    static constexpr const char* kPicture = "share.png";

private:
    SdkContext& m_ctx;
    int m_shares = 0;
};

}  // namespace lb
