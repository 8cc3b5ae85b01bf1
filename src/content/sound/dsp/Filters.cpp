/*
 * Turns cutoff frequencies and Q into the coefficients that the Process methods apply to each
 * sample. The biquad designs share Prewarp, and the constructor divides by a0 so that Process
 * needs no division.
 */
#include "content/sound/dsp/Filters.h"

#include <cmath>
#include <numbers>

namespace lb::dsp {

// The fraction of the remaining gap closed per sample; for a positive cutoff it stays below 1, so
// a step is approached without overshoot.
OnePoleLowpass::OnePoleLowpass(double cutoffHz, int sampleRate)
    : m_a(float(1 - std::exp(-2 * std::numbers::pi * cutoffHz / sampleRate))) {}

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : m_b0(float(b0 / a0)),
      m_b1(float(b1 / a0)),
      m_b2(float(b2 / a0)),
      m_a1(float(a1 / a0)),
      m_a2(float(a2 / a0)) {}

namespace {
struct Terms {
    double cosw, alpha;
};
Terms Prewarp(double hz, double q, int sampleRate) {
    const double w = 2 * std::numbers::pi * hz / sampleRate;
    return {std::cos(w), std::sin(w) / (2 * q)};
}
}  // namespace

Biquad Biquad::Lowpass(double hz, double q, int sampleRate) {
    const auto [c, a] = Prewarp(hz, q, sampleRate);
    // At 0 Hz numerator and denominator both sum to 2(1 - c), which gives unity gain.
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::Highpass(double hz, double q, int sampleRate) {
    const auto [c, a] = Prewarp(hz, q, sampleRate);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::Bandpass(double hz, double q, int sampleRate) {
    const auto [c, a] = Prewarp(hz, q, sampleRate);
    return Biquad(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

}  // namespace lb::dsp
