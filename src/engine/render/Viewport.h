#pragma once
// Viewport: how the canvas maps onto a screen of any size.

#include <algorithm>

#include "engine/math/Vec.h"

namespace lb {

/// The canvas (world units, origin at its centre, y up) scaled uniformly to fit the screen
/// (pixels, origin top-left, y down) and centred. A canvas of the screen's own shape (see
/// Expand) fills it; any other leaves bars on the spare sides.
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

    /// The canvas size that fills a screen: the reference grown along one axis to the
    /// screen's shape (wider screens get more width, taller ones more height), never smaller
    /// than the reference. The scale is the same as the reference's letter-boxed one.
    static Vec2 Expand(Vec2 reference, Vec2 screen) {
        if (reference.x <= 0 || reference.y <= 0 || screen.x < 1 || screen.y < 1)
            return reference;
        const float s = std::min(screen.x / reference.x, screen.y / reference.y);
        return {std::max(reference.x, screen.x / s), std::max(reference.y, screen.y / s)};
    }
};

}  // namespace lb
