#pragma once
// Oscillators: table sine, naive triangle and phase accumulators, cheap enough for a long loop.

#include <cstdint>

namespace lb::dsp {

/// sin(2*pi*phase) for a phase in cycles, from an interpolated table (error below 1e-6).
float SineCycles(double phase);

/// A triangle wave in [-1, 1] for a phase in cycles (its harmonics fall as 1/n^2, so it
/// aliases little at musical pitches).
float TriangleCycles(double phase);

/// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiToHz(double note);

/// A phase accumulator in cycles; `Next` returns the phase before advancing it.
struct Phasor {
    double phase = 0;
    double increment = 0;

    /// Sets the frequency for a sample rate.
    void SetFrequency(double hz, int sampleRate) { increment = hz / sampleRate; }
    /// The current phase in [0, 1), then advances by one sample.
    double Next() {
        const double p = phase;
        phase += increment;
        if (phase >= 1)
            phase -= double(int64_t(phase));
        return p;
    }
};

}  // namespace lb::dsp
