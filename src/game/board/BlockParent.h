#pragma once
// BlockParent: the root of a piece, with its blocks and their cell offsets.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "game/board/Board.h"

namespace lb {

class Block;
class GameManager;

/// A piece: its blocks in child order and their offsets from the anchor block. While its
/// checker is on, it tracks the cells under its blocks once per physics step.
class BlockParent : public Component {
public:
    /// The piece's blocks, in child order (filled by Init).
    std::vector<Block*> m_blocks;
    /// The blocks' cell offsets, in the same order.
    std::vector<Vec2> m_checkPos;

    /// The rules' piece of block index `blockIndex` with these cell offsets (whole cells).
    static Piece ToPiece(int blockIndex, const std::vector<Vec2>& offsets);
    /// This piece as the rules see it.
    Piece piece(int blockIndex) const { return ToPiece(blockIndex, m_checkPos); }

    /// Collects the blocks and switches the checker on.
    void Init();
    /// Tracks the cells of the board shown by `owner`, it and its blocks (after Init).
    void Attach(GameManager* owner);
    /// Switches the per-step tracking on or off (blocks drawn at 0.85 while on).
    void SetEnableChecker(bool isEnable);
    bool checkerOn() const { return m_isOnMovePanel; }
    /// The anchor block (offset (0, 0)), or null.
    const Block* Anchor() const;
    /// The fit rule: every block over a free cell, in the piece's shape.
    bool IsRightTile() const;
    /// Casts the shadow of a fitting piece and asks for the line preview.
    void SetAllOnTile();

    /// Tracks the cells under the blocks while the checker is on.
    void FixedUpdate() override;
    /// A piece hidden while tracking lets go of the cells it was over.
    void OnDisable() override;

private:
    bool m_isOnMovePanel = false;
    Ref<GameManager> m_owner;
    std::vector<Vec2> m_posScratch;  // reused by SetAllOnTile
};

}  // namespace lb
