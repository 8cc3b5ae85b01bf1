#pragma once
// MovePanel: the drag holder that carries the lifted piece.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"

namespace lb {

class BlockParent;
class GameObject;

/// The one drag holder: it builds a fresh copy of a slot's piece, follows the finger and
/// fixes the piece on release. It also carries the piece tables of the content.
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

    /// Builds a fresh copy of the piece in the holder and lifts it.
    void SetBlock(int blockIndex, int blockType);
    /// The drop: fixes the piece when it fits (true) or sends it back (false). A piece the
    /// player never dragged (`dragged` false: a tap) always goes back.
    bool SetIsTouchUp(bool isTouchUp, bool dragged = true);
    /// The root of the lifted piece, or null.
    GameObject* block() const { return m_block.get(); }

private:
    bool m_isTouchUp = false;
    Ref<GameObject> m_block;
};

}  // namespace lb
