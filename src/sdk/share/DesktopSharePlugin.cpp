/*
 * Shares the game's screenshot by copying the text to the clipboard and opening a sheet that shows
 * the picture. A request passes the simulated failure setting, the path check and the existence
 * check in that order, and each refusal is logged and changes nothing. The thumbnail is optional:
 * if it cannot be decoded, the sheet still opens.
 */
#include "sdk/share/DesktopSharePlugin.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/PictureDecoder.h"

#include "engine/log/Log.h"
#include "sdk/core/SdkContext.h"
#include "sdk/share/ShareSheet.h"

namespace lb {

namespace {
/// True when `path` names the screenshot file of the data folder (after resolving "..",
/// links and relative parts).
bool IsScreenshot(const std::filesystem::path& dataDir, const std::string& path) {
    std::error_code ec;
    // The weak form also resolves paths whose last parts do not exist, so a missing screenshot
    // passes here and gets its own message in ShareFile.
    const auto wanted =
        std::filesystem::weakly_canonical(dataDir / DesktopSharePlugin::kPicture, ec);
    if (ec)
        return false;
    const auto given = std::filesystem::weakly_canonical(path, ec);
    return !ec && given == wanted;
}
/// The picture at `path` decoded for the sheet, or null (no decoder, too large, not a picture).
SpriteRef Thumbnail(const std::string& path) {
    // 32 shifted left by 20 is 33,554,432 bytes, or 32 MiB. The size is checked before the buffer
    // is allocated.
    constexpr std::uintmax_t kLargest = 32u << 20;
    PictureDecoder* decoder = Engine::Exists() ? Engine::Get().pictureDecoder() : nullptr;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!decoder || ec || size == 0 || size > kLargest)
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // The read must fill the whole buffer; a file that shrank since it was measured gives no
    // thumbnail.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return nullptr;
    std::string error;
    return decoder->Decode(bytes, "SharedPicture", error);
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
    // Counted and copied before the decline check, so a share the player backs out of still raises
    // the count and changes the clipboard.
    ++m_shares;
    m_ctx.shell->SetClipboardText(text);
    Log::Info("Share: the text is on the clipboard; the picture is " + path);
    if (m_ctx.settings.share.decline)
        return;  // the player backs out of the sheet
    const StandInTexts& tr = m_ctx.texts;
    ShowShareSheet(
        m_ctx, {text, tr("Copied to the clipboard"),
                tr.Format("Your screenshot is saved as {0} in the game's data folder.", kPicture),
                true, false, Thumbnail(path)});
}

}  // namespace lb
