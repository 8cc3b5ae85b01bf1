#pragma once
// BlockSelector: one piece slot under the board.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace lb {

class BlockParent;
class GameObject;

/// A piece slot: shows one piece drawn from the template table and judges whether it fits.
/// Its node is tagged "BlockSelector" and carries the BoxCollider2D touch area.
class BlockSelector : public Component {
public:
    /// The drag holder that lifts this slot's piece (scene).
    Ref<GameObject> m_movePanel;
    /// Block index and variant of the slot's piece.
    int m_randNum = 0;
    int m_blockType = 0;
    /// Not read by any flow.
    int m_rotateIndex = 0;
    /// The piece can be placed somewhere on the board.
    bool m_isEnable = true;
    /// Uniform scale of the piece shown in the slot.
    float m_initBlockScale = 0.4f;
    /// The piece shown in the slot.
    Ref<BlockParent> m_blockParent;
    /// The grey material of a piece that cannot be placed (scene).
    MaterialRef m_blockMaterial;

    /// Chooses a piece under the group rule for this refill and shows it.
    void SetBlock(const std::vector<int>& blockIndexs, bool isPrevAni);
    /// Chooses a piece without the group rule and shows it (at scale 0.5).
    void SetBlock();
    /// Shows the piece given by m_randNum and m_blockType (restored game); false when the
    /// template table lacks it (nothing is shown then).
    bool SetLoadBlock();
    /// Judges whether the piece can be placed, shows the result and returns it.
    bool SetEnable();
    /// Number of child objects of the slot node (0 when empty).
    int GetChildCount() const;
    /// Switches the slot's touch area.
    void SetTouchArea(bool enabled);

private:
    /// Rolls an index (with the group rule against `chosen` when given) and a variant.
    void Choose(const std::vector<int>* chosen);
    /// Builds the piece (index, variant) under the slot; see the callers for the options.
    bool Build(int index, int variant, bool checkerOff, float pieceScale, bool setIndex,
               bool judgeAfterGrow);
};

}  // namespace lb
