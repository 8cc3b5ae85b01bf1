/*
 * Sorts the two bounds so that swapped values still work, draws one lifetime and schedules the
 * object's delayed destruction.
 */
#include "game/app/AutoDestroy.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/device/RandomSource.h"

namespace lb {

void AutoDestroy::Start() {
    const float lo = std::min(minTime, maxTime), hi = std::max(minTime, maxTime);
    const float lifetime = lo == hi ? lo : Random::Range(lo, hi);
    Destroy(gameObject(), lifetime);
}

}  // namespace lb
