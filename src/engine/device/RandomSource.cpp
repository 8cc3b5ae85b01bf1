/*
 * Both ranges draw from one shared generator, so the order of calls affects later results. The
 * Random functions forward to the running engine's source.
 */
#include "engine/device/RandomSource.h"

#include "engine/core/Engine.h"

namespace lb {

int RandomSource::Range(int min, int max) {
    if (max <= min)
        return min;
    // The upper bound is excluded: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(m_gen);
}

float RandomSource::Range(float min, float max) {
    if (max <= min)
        return min;
    // Both ends can come up; in Range(0, 1) a draw of 2^23 gives 0.5.
    return min + (max - min) * float(std::uniform_int_distribution<uint32_t>(0, 1u << 24)(m_gen)) /
                     float(1u << 24);
}

int Random::Range(int min, int max) {
    return Engine::Get().random().Range(min, max);
}
float Random::Range(float min, float max) {
    return Engine::Get().random().Range(min, max);
}
float Random::value() {
    return Engine::Get().random().value();
}

}  // namespace lb
