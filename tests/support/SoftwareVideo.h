#pragma once
// Off-screen pictures for tests: a window drawn by the software renderer, and a look at the
// pixel under a world position.

#include <memory>

#include "engine/math/Vec.h"
#include "engine/render/ScreenCapture.h"

namespace lb::sdl {
class SdlVideo;
}

namespace lb::test {

/// An off-screen window of exactly `width` x `height` pixels drawn by the software renderer,
/// or null when none can be opened.
std::shared_ptr<sdl::SdlVideo> OpenSoftwareVideo(int width, int height);

/// The brightest channel (0 to 255) of the pixel under `world` in a picture of the canvas.
int BrightnessAt(const CapturedImage& image, Vec2 world);

}  // namespace lb::test
