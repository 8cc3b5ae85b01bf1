#pragma once
// Tile: one cell of the board, its flags, bounds and the block fixed on it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"
#include "game/board/BoardTypes.h"

namespace lb {

class Block;
class Image;
class GameObject;
class Transform;

/// One cell of the board. It holds at most one fixed block (a child of `m_childParent`) and
/// the flags the preview, the clear, the game over and the saved game read and write.
class Tile : public Component {
public:
    /// A block is fixed on this cell.
    bool m_isOnBlock = false;
    /// Preview mark: a block of the dragged piece is over this cell, or a block is fixed here.
    bool m_isTempOnBlock = false;
    /// The node under which the cell's block object lives (scene).
    Ref<Transform> m_childParent;
    /// The cell's top image; shows the shadow of a fitting dragged piece (scene).
    Ref<Image> m_imageTop;
    /// Further images of the cell's view; no logic drives them (scene).
    Ref<Image> m_imageTarget;
    Ref<Image> m_imageChecker;
    /// Not read by any flow.
    int m_scoreRate = 1;
    /// Block index of the block fixed here; -1 for a cell that never held one.
    int m_blockIndex = -1;
    /// Holder of the floating score label shown when the cell clears (scene).
    Ref<GameObject> m_scoreParent;
    /// (column, row), set by GameManager::InitMap.
    Vec2 m_pos;
    /// Lower-left and upper-right corners of the cell's bounds, in world coordinates.
    Vec2 m_startPos;
    Vec2 m_endPos;
    /// Reward carried by the block (only restored from a saved game) and its amount.
    RewardType m_rewardType = RewardType::None;
    int m_rewardCount = 0;
    /// The block fixed on this cell, or none.
    Ref<Block> m_block;
    /// Not read by any flow.
    float m_delayTime = 0;

    /// Records the top image's colour and sprite as the cell's own.
    void Start() override;

    /// Fixes a released block on the cell; it slides to the centre over `delay` seconds.
    void SetBlock(Block* block, float delay);
    /// Rebuilds the block object of a cell restored as occupied from a saved game.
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
    RewardType GetRewardType() const { return m_rewardType; }
    /// Empties the cell now and plays the block's disappearance `delayTime` seconds later.
    void ClearBlock(float delayTime, int blockIndex);

    /// The top image's own sprite, recorded at the first run.
    const SpriteRef& originSprite() const { return m_originSprite; }

private:
    /// The fixed block's object (first child of m_childParent carrying a Block), or null.
    Block* FixedBlock() const;
    /// Records the top image's look once (Start, or the first call that needs it).
    void RecordOrigin();

    Color m_originColor;
    SpriteRef m_originSprite;
    bool m_originRecorded = false;
    bool m_isMovingMovePanel = false;
};

}  // namespace lb
