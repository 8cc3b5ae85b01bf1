/*
 * Computes gains directly from time and keeps no state between calls, so samples can be evaluated
 * in any order.
 */
#include "content/sound/dsp/Envelope.h"

#include <cmath>
#include <numbers>

namespace lb::dsp {

namespace {
float HeldLevel(const Adsr& e, float t) {
    if (t <= 0)
        return 0;
    if (t < e.attack)
        return t / e.attack;
    const float d = t - e.attack;
    return e.sustain + (1 - e.sustain) * std::exp(-d / e.decay);
}
}  // namespace

float Adsr::Level(float t, float held) const {
    if (t <= held)
        return HeldLevel(*this, t);
    // The release falls from the level actually reached: an attack of 1.2 held for 0.6 starts it
    // at 0.5, without a jump.
    return HeldLevel(*this, held) * std::exp(-(t - held) / release);
}

float ExpDecay(float t, float tau) {
    return t < 0 ? 0 : std::exp(-t / tau);
}

float SmoothStep(float t, float length) {
    if (t <= 0)
        return 0;
    if (t >= length)
        return 1;
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / length);
}

}  // namespace lb::dsp
