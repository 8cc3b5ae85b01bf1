#pragma once
// PieceShapes: the piece families, their variants (shapes as cell offsets) and weights.

#include <vector>

#include "engine/math/Vec.h"
#include "game/board/Game.h"

namespace lb::game {

/// One piece family: its weight in percent and its variants, each a list of cell offsets
/// (x columns right, y rows up) from the anchor block at (0, 0).
struct PieceFamily {
    const char* name;
    int weight;
    std::vector<std::vector<Vec2>> variants;
};

/// The families by block index. Family 0 is the single block; families 4 to 8 are the large
/// shapes of which a refill deals at most one. The weights add up to 100.
const std::vector<PieceFamily>& PieceFamilies();

/// The families as a Game deals them and the hint solver takes them (shapes and weights).
PieceTable PieceDealTable();

}  // namespace lb::game
