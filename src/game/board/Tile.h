#pragma once
// Tile: one cell of the board, its flags, bounds and the block fixed on it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"
#include "game/board/Board.h"
#include "game/board/BoardTypes.h"

namespace lb {

class Block;
class GameManager;
class Image;
class GameObject;
class Transform;

/// One cell of the board's view. What the cell holds (its block, preview mark, reward and
/// block index) lives in the board controller's `Board`; the tile shows it: the block object
/// fixed on it (a child of `m_childParent`), its top image and its score label.
class Tile : public Component {
public:
    /// The node under which the cell's block object lives (scene).
    Ref<Transform> m_childParent;
    /// The cell's top image; shows the shadow of a fitting dragged piece (scene).
    Ref<Image> m_imageTop;
    /// Further images of the cell's view; no logic drives them (scene).
    Ref<Image> m_imageTarget;
    Ref<Image> m_imageChecker;
    /// The soft outline that shows a hinted placement; hidden otherwise (scene).
    Ref<Image> m_imageHint;
    /// Not read by any flow.
    int m_scoreRate = 1;
    /// Holder of the floating score label shown when the cell clears (scene).
    Ref<GameObject> m_scoreParent;
    /// (column, row), set by GameManager::InitMap.
    Vec2 m_pos;
    /// Lower-left and upper-right corners of the cell's bounds, in world coordinates.
    Vec2 m_startPos;
    Vec2 m_endPos;
    /// The block fixed on this cell, or none.
    Ref<Block> m_block;
    /// Not read by any flow.
    float m_delayTime = 0;

    /// Shows the cell (column, row) of the board kept by `owner` (GameManager::InitMap).
    void Attach(GameManager* owner, CellPos cell);
    /// The cell's index.
    CellPos cell() const { return m_cell; }
    /// A block is fixed on this cell.
    bool isOnBlock() const;
    /// Preview mark: a block of the dragged piece is over this cell, or a block is fixed here.
    bool isTempOnBlock() const;
    void SetTempOnBlock(bool marked);
    /// Block index of the last block fixed here; -1 for a cell that never held one.
    int blockIndex() const;
    /// The reward carried by the cell's block and its amount (only from a saved game).
    RewardType rewardType() const;
    int rewardCount() const;

    /// Records the top image's colour and sprite as the cell's own.
    void Start() override;

    /// Shows a released block fixed on the cell (the board holds it already); it slides to
    /// the centre over `delay` seconds.
    void SetBlock(Block* block, float delay);
    /// Rebuilds the block object of a cell the board holds as occupied (a restored game).
    void SetLoadBlock();
    /// Gives the top image its own colour back.
    void SetOrigincolor();
    /// Gives the top image its own sprite back (when it differs).
    void SetOriginSprite();
    /// Empties the cell (a cell without a block object is left as it is).
    void ResetTile();
    /// Has no effect.
    void SetCollider(bool isEnable);
    /// Recolours the fixed block, if any.
    void ChangeBlockColor(Color color);
    /// Gives the fixed block, if any, another sprite (line preview).
    void ChangeBlockSprite(const SpriteRef& sprite);
    /// The reward carried by the cell.
    RewardType GetRewardType() const { return rewardType(); }
    /// Empties the cell now and plays the block's disappearance `delayTime` seconds later.
    void ClearBlock(float delayTime, int blockIndex);
    /// The disappearance alone, for a cell the board has emptied: the fixed block vanishes
    /// `delayTime` seconds from now with the break effect of `blockIndex` (nothing when no
    /// block is shown as fixed here).
    void VanishBlock(float delayTime, int blockIndex);

    /// The top image's own sprite, recorded at the first run.
    const SpriteRef& originSprite() const { return m_originSprite; }

private:
    /// The fixed block's object (first child of m_childParent carrying a Block), or null.
    Block* FixedBlock() const;
    /// Records the top image's look once (Start, or the first call that needs it).
    void RecordOrigin();

    const Board::Cell& data() const;

    Ref<GameManager> m_owner;
    CellPos m_cell;
    Color m_originColor;
    SpriteRef m_originSprite;
    bool m_originRecorded = false;
    bool m_isMovingMovePanel = false;
};

}  // namespace lb
