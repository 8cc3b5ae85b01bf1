#pragma once
// DesktopScreen: the window as the desktop ad stand-ins pretend it is: a phone or a tablet.

#include <string_view>

namespace lb {

/// A window is taken for a tablet when its shorter side is at least 0.6 of its longer one
/// (4:3 and 16:10 screens; phones are 9:16 and taller), unless `device` says "phone" or
/// "tablet". Its density makes the shorter side 360 (phone) or 768 (tablet)
/// density-independent pixels wide, whatever the desktop monitor's dots per inch.
struct DesktopScreen {
    bool tablet = false;
    /// Pixels per density-independent pixel.
    double density = 1;

    /// The running engine's screen (main thread).
    static DesktopScreen Current(std::string_view device);
    /// The same for a screen of `width` x `height` pixels.
    static DesktopScreen For(int width, int height, std::string_view device);
};

}  // namespace lb
