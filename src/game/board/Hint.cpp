#include "game/board/Hint.h"

#include <algorithm>
#include <limits>

#include "engine/prefs/Prefs.h"

namespace lb {

int Hint::GetHintCount() const {
    return Prefs::GetInt(kKey, 0);
}

void Hint::IncreaseHintCount(int value) {
    Store((long long)GetHintCount() + value);
}

void Hint::DecreaseHintCount(int value) {
    Store((long long)GetHintCount() - value);
}

void Hint::Store(long long count) {
    // Computed in 64 bits so that a large change cannot wrap around.
    const long long clamped = std::clamp(count, 0LL, (long long)std::numeric_limits<int>::max());
    Prefs::SetInt(kKey, int(clamped));
}

}  // namespace lb
