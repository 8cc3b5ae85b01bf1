#pragma once
// RandomSource: the engine's seedable uniform random numbers.

#include <cstdint>
#include <random>

namespace lb {

/// Uniform integers and floats from one seeded generator.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed) : m_gen(seed) {}
    void Seed(uint64_t seed) { m_gen.seed(seed); }

    /// A whole number from `min` to `max - 1`; `min` when the range is empty.
    int Range(int min, int max);
    /// A float from `min` to `max`, both included.
    float Range(float min, float max);
    /// A float from 0 to 1.
    float value() { return Range(0.0f, 1.0f); }
    std::mt19937_64& generator() { return m_gen; }

private:
    std::mt19937_64 m_gen;
};

/// Static access to the running engine's random source, spelled as game code expects.
struct Random {
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
};

}  // namespace lb
