/*
 * Derives a pretended device and its pixel density from the window's size alone, unless the caller
 * names the device.
 */
#include "sdk/core/DesktopScreen.h"

#include <algorithm>

#include "sdk/core/DeviceFacts.h"

namespace lb {

DesktopScreen DesktopScreen::For(int width, int height, std::string_view device) {
    // At least 1, so a window without area cannot divide by zero.
    const int shorter = std::max(1, std::min(width, height));
    const int longer = std::max(1, std::max(width, height));
    DesktopScreen s;
    if (device == "phone" || device == "tablet")
        s.tablet = device == "tablet";
    else
        s.tablet = double(shorter) / longer >= 0.6;
    // 1080 x 1920 has the ratio 0.5625: a phone, with density 1080 / 360 = 3.
    s.density = double(shorter) / (s.tablet ? 768.0 : 360.0);
    return s;
}

DesktopScreen DesktopScreen::Current(std::string_view device) {
    return For(DeviceFacts::ScreenWidth(), DeviceFacts::ScreenHeight(), device);
}

}  // namespace lb
