#pragma once
// DesktopSharePlugin: sharing on a desktop: the text to the clipboard, the file to its viewer.

#include <string>

#include "sdk/share/SharePlugin.h"

namespace lb {

struct SdkContext;

/// Copies the text to the clipboard and opens the file with the system's viewer.
class DesktopSharePlugin final : public SharePlugin {
public:
    explicit DesktopSharePlugin(SdkContext& ctx) : m_ctx(ctx) {}
    void ShareFile(const std::string& path, const std::string& text) override;
    int shares() const { return m_shares; }

private:
    SdkContext& m_ctx;
    int m_shares = 0;
};

}  // namespace lb
