#pragma once
// MovePanel: the drag holder that carries the lifted piece.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"
#include "game/board/Game.h"

namespace lb {

class BlockParent;
class GameManager;
class GameObject;

/// The one drag holder: it builds a fresh copy of a slot's piece, follows the finger and on
/// release drops it in the board's game, then plays what the drop did. It also carries the
/// piece tables of the content.
class MovePanel : public Component {
public:
    /// The board node whose local scale the lifted piece grows to (scene).
    Ref<GameObject> m_tilePanel;
    /// The lifted piece.
    Ref<BlockParent> m_blockParent;
    /// The anchored position of the slot the piece came from.
    Vec3 m_originPos;
    /// Block sprite per block index (scene).
    std::vector<SpriteRef> m_sprites;
    /// A colour per block index; no logic reads it (scene).
    std::vector<Color> m_colors;
    /// Number of variants per block index (scene).
    std::vector<int> m_blockTypeCount;
    /// Weight per block index, in percent (scene).
    std::vector<int> m_blockRatio;
    /// The slot the lifted piece came from.
    int m_fromSlot = 0;

    /// Drops into the game kept by `owner` (GameManager::InitMap).
    void Attach(GameManager* owner);

    /// Builds a fresh copy of the piece in the holder and lifts it.
    void SetBlock(int blockIndex, int blockType);
    /// The drop: the board's game places the piece when it fits, and its blocks are fixed on
    /// their cells (true; the board then plays the rest of the move), or it flies back to its
    /// slot (false). A piece the player never dragged (`dragged` false: a tap) always goes back.
    bool SetIsTouchUp(bool isTouchUp, bool dragged = true);
    /// What the last drop did (placed false when the piece went back).
    const MoveResult& lastMove() const { return m_lastMove; }
    /// The root of the lifted piece, or null.
    GameObject* block() const { return m_block.get(); }

private:
    /// Fixes the blocks of a piece the game placed and parks the holder.
    void ShowPlaced(BlockParent* bp);
    /// Sends the piece back to its slot.
    void FlyBack();

    bool m_isTouchUp = false;
    Ref<GameObject> m_block;
    Ref<GameManager> m_owner;
    MoveResult m_lastMove;
};

}  // namespace lb
