#pragma once
// ProposeHint: the hint solver's placement for the game scene as it stands.

#include <optional>

#include "game/board/HintSolver.h"

namespace lb {

/// The placement the hint solver proposes for the board and the pieces in the slots now;
/// nullopt without a game board or when no slot piece fits anywhere.
std::optional<HintMove> ProposeHint();

}  // namespace lb
