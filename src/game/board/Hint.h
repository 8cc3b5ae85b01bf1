#pragma once
// Hint: the stored hint counter.

#include <string_view>

#include "game/corelib/KWSingleton.h"

namespace lb {

/// A single-instance store of the hint count, kept in stored settings under "hint_count".
class Hint : public KWSingleton<Hint> {
public:
    static constexpr std::string_view TypeName() { return "Hint"; }
    /// The stored settings key.
    static constexpr std::string_view kKey = "hint_count";

    /// The stored count (0 when absent).
    int GetHintCount() const;
    /// Stores the count plus `value`, never below 0 (and never past the largest int).
    void IncreaseHintCount(int value);
    /// Stores the count minus `value`, never below 0.
    void DecreaseHintCount(int value);

private:
    static void Store(long long count);
};

}  // namespace lb
