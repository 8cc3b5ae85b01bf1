/*
 * Collects the board, the pieces still in the slots and the combo count from the live scene and
 * hands them to the shared solver. A used slot stays in the list as nullopt, so the slot number in
 * the returned move equals the index in m_blockSelectors.
 */
#include "game/board/HintProposal.h"

#include "game/board/BlockParent.h"
#include "game/board/BlockSelector.h"
#include "game/board/GameManager.h"
#include "game/board/GameScript.h"
#include "game/board/PrefabManager.h"

namespace lb {

std::optional<HintMove> ProposeHint() {
    GameManager* gm = GameManager::Existing();
    PrefabManager* prefabs = PrefabManager::Instance();
    if (!gm || gm->m_tiles.empty() || !prefabs)
        return std::nullopt;
    std::vector<std::optional<Piece>> slots;
    for (const BlockSelector* s : gm->m_blockSelectors) {
        if (s && s->GetChildCount() > 0 && s->m_blockParent)
            slots.push_back(s->m_blockParent->piece(s->m_randNum));
        else
            slots.push_back(std::nullopt);
    }
    const GameScript* gs = GameScript::Existing();
    return prefabs->Solver().Solve(gm->m_board, slots, gs ? gs->m_comboCount : 0);
}

}  // namespace lb
