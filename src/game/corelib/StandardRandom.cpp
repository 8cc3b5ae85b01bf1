/*
 * Seeds a Mersenne Twister from two 32-bit words and draws whole numbers from it.
 */
#include "game/corelib/StandardRandom.h"

#include <climits>

#include "engine/core/Engine.h"
#include "engine/device/RandomSource.h"

namespace lb {

std::mt19937 NewStandardGenerator() {
    uint32_t a, b;
    if (Engine::Exists()) {
        const uint64_t v = Engine::Get().random().generator()();
        // One draw fills both words, low half first.
        a = uint32_t(v), b = uint32_t(v >> 32);
    } else {
        std::random_device device;
        a = device(), b = device();
    }
    std::seed_seq seq{a, b};
    return std::mt19937(seq);
}

int NextNonNegative(std::mt19937& gen) {
    // Both bounds are inclusive, so INT_MAX itself never comes up.
    return std::uniform_int_distribution<int>(0, INT_MAX - 1)(gen);
}

}  // namespace lb
