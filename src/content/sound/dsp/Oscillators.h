#pragma once
// Oscillators: a table sine on a fixed-point phase, a naive triangle and phase accumulators,
// cheap enough for a long loop.

#include <cstdint>

namespace lb::dsp {

/// Entries in one cycle of the sine table (a power of two).
inline constexpr int kSineTableBits = 12;

/// One cycle of sine with a guard entry at the end, built once and never changed.
const float* SineTable();

/// A sine oscillator on a 32-bit phase (interpolated table, error below 1e-6): it wraps for
/// free and needs no floor per sample.
class SineOsc {
public:
    /// An oscillator at `hz` for `sampleRate`, starting at phase 0.
    SineOsc(double hz, int sampleRate)
        : m_table(SineTable()), m_increment(uint32_t(int64_t(hz / sampleRate * 4294967296.0))) {}
    /// Changes the frequency from the next sample on, keeping the phase (glides).
    void SetFrequency(double hz, int sampleRate) {
        m_increment = uint32_t(int64_t(hz / sampleRate * 4294967296.0));
    }
    /// The current value, then advances one sample.
    float Next() {
        const uint32_t i = m_phase >> (32 - kSineTableBits);
        const float frac = float(m_phase & kFracMask) * (1.0f / float(kFracMask + 1));
        m_phase += m_increment;
        return m_table[i] + (m_table[i + 1] - m_table[i]) * frac;
    }

private:
    static constexpr uint32_t kFracMask = (1u << (32 - kSineTableBits)) - 1;
    const float* m_table;
    uint32_t m_phase = 0;
    uint32_t m_increment;
};

/// A triangle oscillator in [-1, 1] on a 32-bit phase, in phase with the sine. Its harmonics
/// fall as 1/n^2, so it aliases little at musical pitches.
class TriangleOsc {
public:
    /// An oscillator at `hz`, starting `startCycles` into its cycle.
    TriangleOsc(double hz, int sampleRate, double startCycles = 0)
        : m_phase(uint32_t(int64_t(startCycles * 4294967296.0))),
          m_increment(uint32_t(int64_t(hz / sampleRate * 4294967296.0))) {}
    /// The current value, then advances one sample.
    float Next() {
        // Shifting the phase by a quarter turns the ramp |2p - 1| into a sine-aligned wave.
        const uint32_t p = m_phase + 0x40000000u;
        m_phase += m_increment;
        const float ramp = float(p) * (1.0f / 2147483648.0f);  // 0..2
        return 1.0f - 2.0f * (ramp < 1.0f ? 1.0f - ramp : ramp - 1.0f);
    }

private:
    uint32_t m_phase;
    uint32_t m_increment;
};

/// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiToHz(double note);

}  // namespace lb::dsp
