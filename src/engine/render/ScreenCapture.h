#pragma once
// ScreenCapture: the drawn frame as RGB pixels and as a PNG file, for sharing a screenshot.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/device/ReplaceFile.h"
#include "engine/log/Log.h"
#include "engine/render/RenderBackend.h"

namespace lb {

/// A captured frame: rows from the top, three bytes (R, G, B) per pixel.
struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

/// Implemented by render backends that can read back what they draw.
class ScreenCapturer {
public:
    virtual ~ScreenCapturer() = default;
    /// The current frame as drawn on screen (letter-box bars included), or none.
    virtual std::optional<CapturedImage> CaptureFrame() = 0;
    /// The image encoded as PNG, or none.
    virtual std::optional<std::vector<uint8_t>> EncodePng(const CapturedImage& image) = 0;
};

/// Static access to the running engine's screen capture. Without a backend that can capture
/// (headless runs) every call answers none / false and logs one line.
struct ScreenCapture {
    /// The capturer of the installed render backend, or null.
    static ScreenCapturer* Capturer() {
        if (!Engine::Exists())
            return nullptr;
        return dynamic_cast<ScreenCapturer*>(Engine::Get().renderBackend());
    }
    /// The current frame's pixels.
    static std::optional<CapturedImage> CaptureFrame() {
        ScreenCapturer* c = Capturer();
        if (!c) {
            Log::Warning("Screen capture is not available without a renderer");
            return std::nullopt;
        }
        return c->CaptureFrame();
    }
    /// Captures the current frame and writes it to `path` as PNG (replacing the file whole:
    /// it is written beside it first and then renamed). True on success.
    static bool CaptureToPng(const std::filesystem::path& path) {
        ScreenCapturer* c = Capturer();
        if (!c) {
            Log::Warning("Screen capture is not available without a renderer");
            return false;
        }
        auto image = c->CaptureFrame();
        if (!image)
            return false;
        auto png = c->EncodePng(*image);
        if (!png)
            return false;
        return WriteFile(path, *png);
    }

    /// Writes `bytes` to `path` through a temporary file beside it (ReplaceFile), so that a
    /// failed write never leaves half a picture. True on success; a failure is logged.
    static bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        std::string why;
        if (ReplaceFile(path,
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        &why))
            return true;
        Log::Error("Screenshot could not be written: " + path.string() + " (" + why + ")");
        return false;
    }
};

}  // namespace lb
