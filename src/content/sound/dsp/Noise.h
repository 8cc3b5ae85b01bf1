#pragma once
// Noise: a seeded white-noise source, so that every render of a clip is identical.

#include <cstdint>

namespace lb::dsp {

/// White noise in [-1, 1) from a xorshift generator with a fixed seed.
class WhiteNoise {
public:
    /// A source that always produces the same sequence for the same seed (0 is remapped).
    explicit WhiteNoise(uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    /// The next sample.
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return float(int32_t(m_state)) * (1.0f / 2147483648.0f);
    }
    /// A uniform value in [0, 1).
    float Uniform() { return 0.5f * (Next() + 1.0f); }

private:
    uint32_t m_state;
};

}  // namespace lb::dsp
