#pragma once
// ScreenshotShare: the screenshot routine behind the share buttons.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"

namespace lb {

/// The screenshot file: "share.png" in the persistent data folder.
std::filesystem::path ShareScreenshotPath();

/// Waits for the end of the frame, writes the whole screen as PNG to ShareScreenshotPath()
/// (replacing it) and hands the file with `text` to KWNative.ShareImageNative; then runs
/// `done`. A capture or write that fails is logged and shares nothing.
Routine ShareScreenshot(std::string text, std::function<void()> done);

}  // namespace lb
