/*
 * Opens a window without a display and reads single pixels back by world position, so tests can
 * check what was drawn.
 */
#include "support/SoftwareVideo.h"

#include <cstdlib>

#include <algorithm>

#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/Viewport.h"

namespace lb::test {

std::shared_ptr<sdl::SdlVideo> OpenSoftwareVideo(int width, int height) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    sdl::VideoOptions o;
    o.width = width;
    o.height = height;
    o.software = true;
    o.vsync = false;
    o.exactSize = true;
    return sdl::SdlVideo::Open(o);
}

int BrightnessAt(const CapturedImage& image, Vec2 world) {
    Viewport vp;
    vp.screen = {float(image.width), float(image.height)};
    const Vec2 p = vp.WorldToScreen(world);
    // A point outside the picture reads as 0, the same as a black pixel.
    if (p.x < 0 || p.y < 0 || p.x >= float(image.width) || p.y >= float(image.height))
        return 0;
    const uint8_t* px = &image.rgb[(size_t(p.y) * size_t(image.width) + size_t(p.x)) * 3];
    return std::max({px[0], px[1], px[2]});
}

}  // namespace lb::test
