#include "sdk/share/DesktopSharePlugin.h"

#include <filesystem>

#include "engine/log/Log.h"
#include "sdk/core/SdkContext.h"
#include "sdk/share/ShareSheet.h"

namespace lb {

namespace {
/// True when `path` names the screenshot file of the data folder (after resolving "..",
/// links and relative parts).
bool IsScreenshot(const std::filesystem::path& dataDir, const std::string& path) {
    std::error_code ec;
    const auto wanted =
        std::filesystem::weakly_canonical(dataDir / DesktopSharePlugin::kPicture, ec);
    if (ec)
        return false;
    const auto given = std::filesystem::weakly_canonical(path, ec);
    return !ec && given == wanted;
}
}  // namespace

void DesktopSharePlugin::ShareFile(const std::string& path, const std::string& text) {
    if (m_ctx.settings.share.fail) {
        Log::Error("Share failed");
        return;
    }
    if (!IsScreenshot(m_ctx.dataDir, path)) {
        Log::Error("Share: refused a file that is not the screenshot in the data folder");
        return;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("Share: the screenshot is missing");
        return;
    }
    ++m_shares;
    m_ctx.shell->SetClipboardText(text);
    Log::Info("Share: the text is on the clipboard; the picture is " + path);
    if (m_ctx.settings.share.decline)
        return;  // the player backs out of the sheet
    ShowShareSheet(m_ctx, {text, "Copied to the clipboard",
                           "Your screenshot is saved as " + std::string(kPicture) +
                               " in the game's data folder.",
                           true, false});
}

}  // namespace lb
