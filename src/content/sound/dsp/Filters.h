#pragma once
// Filters: one-pole low/high-pass and RBJ biquads, processed sample by sample or in place.

#include "content/sound/dsp/SampleBuffer.h"

namespace lb::dsp {

/// A one-pole low-pass (6 dB per octave) with a cutoff in Hz.
class OnePoleLowpass {
public:
    OnePoleLowpass(double cutoffHz, int sampleRate);
    /// Filters one sample.
    float Process(float x) {
        m_y += m_a * (x - m_y);
        return m_y;
    }

private:
    float m_a;
    float m_y = 0;
};

/// A one-pole high-pass (6 dB per octave), the input minus its low-passed self.
class OnePoleHighpass {
public:
    OnePoleHighpass(double cutoffHz, int sampleRate) : m_low(cutoffHz, sampleRate) {}
    /// Filters one sample.
    float Process(float x) { return x - m_low.Process(x); }

private:
    OnePoleLowpass m_low;
};

/// A second-order section (transposed direct form II) with the usual cookbook designs.
class Biquad {
public:
    /// A resonant low-pass; q = 0.707 is maximally flat.
    static Biquad Lowpass(double hz, double q, int sampleRate);
    /// A resonant high-pass.
    static Biquad Highpass(double hz, double q, int sampleRate);
    /// A band-pass with 0 dB peak gain.
    static Biquad Bandpass(double hz, double q, int sampleRate);

    /// Filters one sample.
    float Process(float x) {
        const float y = m_b0 * x + m_z1;
        m_z1 = m_b1 * x - m_a1 * y + m_z2;
        m_z2 = m_b2 * x - m_a2 * y;
        return y;
    }
    /// Filters a whole buffer in place.
    void ProcessInPlace(SampleBuffer& buffer) {
        for (float& s : buffer.samples)
            s = Process(s);
    }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    float m_b0, m_b1, m_b2, m_a1, m_a2;
    float m_z1 = 0, m_z2 = 0;
};

}  // namespace lb::dsp
