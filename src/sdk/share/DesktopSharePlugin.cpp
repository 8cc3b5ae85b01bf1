#include "sdk/share/DesktopSharePlugin.h"

#include <filesystem>

#include "engine/log/Log.h"
#include "sdk/core/SdkContext.h"
#include "sdk/core/UrlEncoding.h"

namespace lb {

void DesktopSharePlugin::ShareFile(const std::string& path, const std::string& text) {
    if (m_ctx.settings.share.fail) {
        Log::Error("Share failed");
        return;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("Share: no file at " + path);
        return;
    }
    ++m_shares;
    m_ctx.shell->SetClipboardText(text);
    if (m_ctx.settings.share.decline)
        return;  // the user backs out of the viewer
    m_ctx.shell->OpenUrl(FileUrl(path));
}

}  // namespace lb
