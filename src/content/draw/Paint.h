#pragma once
// Paint: colours for procedural drawing, in straight-alpha floats, with mixing helpers.

#include <algorithm>
#include <cstdint>

namespace lb::draw {

/// A colour with straight alpha, each channel 0 to 1.
struct Paint {
    float r = 0, g = 0, b = 0, a = 1;
};

/// The colour 0xRRGGBB with alpha `a`.
constexpr Paint Hex(uint32_t rgb, float a = 1) {
    return {float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f,
            float(rgb & 0xFF) / 255.f, a};
}

/// Linear mix of two colours (alpha too); t = 0 gives `x`, 1 gives `y`.
constexpr Paint Mix(Paint x, Paint y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

/// The colour moved `t` of the way to white, alpha kept.
constexpr Paint Lighten(Paint c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

/// The colour moved `t` of the way to black, alpha kept.
constexpr Paint Darken(Paint c, float t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}

/// The colour with alpha `a`.
constexpr Paint WithAlpha(Paint c, float a) {
    return {c.r, c.g, c.b, a};
}

/// The colour's luminance as grey (Rec. 709 weights), alpha kept.
constexpr Paint Grey(Paint c) {
    const float l = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    return {l, l, l, c.a};
}

/// 0 below `e0`, 1 above `e1`, a smooth cubic between.
inline float SmoothStep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace lb::draw
