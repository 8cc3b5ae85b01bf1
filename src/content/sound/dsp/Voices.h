#pragma once
// Voices: the small instruments the clips are written with. Each adds one note into a buffer
// at a start time, growing the buffer as needed.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/sound/dsp/Filters.h"
#include "content/sound/dsp/SampleBuffer.h"

namespace lb::dsp {

/// One sine partial of a struck tone: frequency ratio to the fundamental, amplitude and the
/// time constant (seconds) of its decay.
struct Partial {
    double ratio;
    float amplitude;
    float decay;
};

/// A struck or plucked tone: sine partials, each decaying on its own, after a short linear
/// attack; cut (with a 5 ms fade) after `length` seconds.
struct StrikeTone {
    std::vector<Partial> partials;
    float attack = 0.002f;
    float length = 0.5f;
};

/// Adds a struck tone at `hz` starting `start` seconds in.
void AddStrike(SampleBuffer& out, double start, double hz, float gain, const StrikeTone& tone);

/// A sine whose pitch glides exponentially from `fromHz` to `toHz` (time constant
/// `glide`), with an attack and an exponential decay of time constant `decay`.
struct Sweep {
    double fromHz;
    double toHz;
    float glide;
    float attack;
    float decay;
    float length;
};

/// Adds a pitch-swept sine starting `start` seconds in.
void AddSweep(SampleBuffer& out, double start, float gain, const Sweep& sweep);

/// Band-passed noise with an attack and an exponential decay.
struct NoiseBurst {
    double centreHz;
    double q;
    float attack;
    float decay;
    float length;
    uint32_t seed;
};

/// Adds a noise burst starting `start` seconds in.
void AddNoise(SampleBuffer& out, double start, float gain, const NoiseBurst& burst);

/// A sustained pad note: two triangle oscillators detuned by `detuneCents` either side,
/// a smooth attack, held `held` seconds, a slow release. Pads are meant to be summed on a
/// bus of their own and low-passed together (LowpassInPlace), which is far cheaper than a
/// filter per note.
struct PadNote {
    float attack;
    float held;
    float release;
    float detuneCents;
};

/// Adds a pad note at `hz` starting `start` seconds in; the tail
/// (4.5 release constants, -39 dB) is included.
void AddPad(SampleBuffer& out, double start, double hz, float gain, const PadNote& note);

/// Two one-pole low-passes in a row (12 dB per octave, no resonance), its state kept from one
/// block to the next: a buffer filtered in blocks comes out as if filtered in one pass.
class SoftLowpass {
public:
    SoftLowpass(double cutoffHz, int sampleRate)
        : m_first(cutoffHz, sampleRate), m_second(cutoffHz, sampleRate) {}
    /// Filters `count` samples in place.
    void ProcessInPlace(float* samples, size_t count) {
        for (size_t i = 0; i < count; ++i)
            samples[i] = m_second.Process(m_first.Process(samples[i]));
    }

private:
    OnePoleLowpass m_first, m_second;
};

/// SoftLowpass over the whole buffer.
void LowpassInPlace(SampleBuffer& buffer, double cutoffHz);

}  // namespace lb::dsp
