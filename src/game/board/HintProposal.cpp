/*
 * Feeds the solver the board, slot pieces and combo of the game in play.
 */
#include "game/board/HintProposal.h"

#include "game/board/GameManager.h"
#include "game/board/PrefabManager.h"

namespace lb {

std::optional<HintMove> ProposeHint(const GameManager& gm) {
    PrefabManager* prefabs = gm.m_prefabManager.get();
    if (gm.m_tiles.empty() || !prefabs)
        return std::nullopt;
    const Game& game = gm.m_game;
    // One entry per slot, empty ones included, so the proposed slot number matches the game's.
    std::vector<std::optional<Piece>> slots;
    for (int k = 0; k < int(game.slots().size()); ++k)
        slots.push_back(game.PieceIn(k));
    return prefabs->Solver().Solve(game.board(), slots, game.combo());
}

}  // namespace lb
