#pragma once
// The library's "standard generator": a fresh pseudo-random generator per operation.

#include <random>

namespace lb {

/// A new generator. Its seed is drawn from the engine's random source while an engine runs (so a
/// seeded engine replays the same numbers) and from std::random_device otherwise.
std::mt19937 NewStandardGenerator();

/// One draw of the standard generator's "next": a whole number from 0 to 2^31 - 2.
int NextNonNegative(std::mt19937& gen);

}  // namespace lb
