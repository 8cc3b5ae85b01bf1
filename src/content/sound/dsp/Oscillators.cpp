#include "content/sound/dsp/Oscillators.h"

#include <array>
#include <cmath>
#include <numbers>

namespace lb::dsp {

namespace {
constexpr int kTableSize = 4096;

// One cycle of sine plus a guard sample for the interpolation; built once, never changed.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[size_t(i)] = float(std::sin(2 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table;
}
}  // namespace

float SineCycles(double phase) {
    const auto& table = SineTable();
    double wrapped = phase - std::floor(phase);
    const double pos = wrapped * kTableSize;
    int i = int(pos);
    if (i >= kTableSize)
        i = kTableSize - 1;
    const float frac = float(pos - i);
    return table[size_t(i)] + (table[size_t(i) + 1] - table[size_t(i)]) * frac;
}

float TriangleCycles(double phase) {
    const double p = phase - std::floor(phase);
    // Rises from -1 at phase 0.75 through 0 at 0 to 1 at 0.25 (in phase with the sine).
    const double q = p < 0.25 ? p : (p < 0.75 ? 0.5 - p : p - 1.0);
    return float(4 * q);
}

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

}  // namespace lb::dsp
