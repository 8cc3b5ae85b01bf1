/*
 * Captures a finished frame to a file and passes it to the native layer.
 */
#include "game/app/popups/ScreenshotShare.h"

#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "engine/render/ScreenCapture.h"
#include "game/services/native/KWNative.h"

namespace lb {

std::filesystem::path ShareScreenshotPath() {
    return Application::persistentDataPath() / "share.png";
}

// The text is taken by value because the routine outlives the call and the caller's temporaries.
Routine ShareScreenshot(std::string text, std::function<void()> done) {
    co_await WaitForEndOfFrame{};
    const std::filesystem::path path = ShareScreenshotPath();
    if (ScreenCapture::CaptureToPng(path)) {
        if (KWNative* native = KWNative::Instance())
            native->ShareImageNative(text, path.string());
    } else {
        Log::Error("Share screenshot failed");
    }
    // Runs after success and failure alike, so a caller can clear its busy flag here.
    if (done)
        done();
}

}  // namespace lb
