#pragma once
// ProposeHint: the hint solver's placement for the game scene as it stands.

#include <optional>

#include "game/board/HintSolver.h"

namespace lb {

class GameManager;

/// The placement the hint solver proposes for the board's game as it stands: its board, the
/// pieces in its slots and its combo; nullopt without a grid or piece templates, or when no
/// slot piece fits anywhere.
std::optional<HintMove> ProposeHint(const GameManager& gm);

}  // namespace lb
