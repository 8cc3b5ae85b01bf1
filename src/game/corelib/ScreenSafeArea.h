#pragma once
// ScreenSafeArea: the part of the screen UI may use, in pixels.

#include "engine/math/Vec.h"

namespace lb {

/// The screen's safe area.
struct ScreenSafeArea {
    /// The whole screen: (0, 0, screen width, screen height) in pixels.
    static Rect GetSafeArea();
};

}  // namespace lb
