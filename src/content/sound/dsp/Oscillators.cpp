/*
 * Fills the sine table on first use and turns note numbers into frequencies by powers of two.
 */
#include "content/sound/dsp/Oscillators.h"

#include <array>
#include <cmath>
#include <numbers>

namespace lb::dsp {

namespace {
constexpr int kTableSize = 1 << kSineTableBits;
}  // namespace

const float* SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        // Runs up to and including kTableSize, so Next can read entry i + 1 at i = 4095.
        for (int i = 0; i <= kTableSize; ++i)
            t[size_t(i)] = float(std::sin(2 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table.data();
}

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

}  // namespace lb::dsp
