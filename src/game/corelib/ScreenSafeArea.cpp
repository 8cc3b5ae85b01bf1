/*
 * Reads the device's current screen size at each call and keeps no copy.
 */
#include "game/corelib/ScreenSafeArea.h"

#include "engine/core/Engine.h"
#include "engine/device/Device.h"

namespace lb {

Rect ScreenSafeArea::GetSafeArea() {
    const Device& d = Engine::Get().device();
    return {0, 0, float(d.screenWidth()), float(d.screenHeight())};
}

}  // namespace lb
