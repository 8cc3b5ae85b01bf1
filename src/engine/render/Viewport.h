#pragma once
// Viewport: how the reference canvas maps onto a screen of any size, letter-boxed.

#include <algorithm>

#include "engine/math/Vec.h"

namespace lb {

/// The reference canvas (world units, origin at its centre, y up) scaled uniformly to fit the
/// screen (pixels, origin top-left, y down) and centred, with bars on the spare sides.
struct Viewport {
    Vec2 screen{540, 960};
    Vec2 reference{640, 1136};

    float scale() const { return std::min(screen.x / reference.x, screen.y / reference.y); }
    /// Screen pixel of a world point.
    Vec2 WorldToScreen(Vec2 w) const {
        const float s = scale();
        return {screen.x / 2 + w.x * s, screen.y / 2 - w.y * s};
    }
    /// World point under a screen pixel (y down).
    Vec2 ScreenToWorld(Vec2 p) const {
        const float s = scale();
        return {(p.x - screen.x / 2) / s, (screen.y / 2 - p.y) / s};
    }
};

}  // namespace lb
