#pragma once
// BlockSelector: one piece slot under the board.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/board/Board.h"
#include "game/board/GameField.h"

namespace lb {

class BlockParent;
class GameManager;
class GameObject;

/// A piece slot: the view of one slot of the board's game. It shows the slot's piece and
/// whether it fits. Its node is tagged "BlockSelector" and carries the BoxCollider2D touch
/// area.
class BlockSelector : public Component {
    static int GetIndex(const BlockSelector& s) { return s.record().index; }
    static void PutIndex(BlockSelector& s, int v);
    static int GetVariant(const BlockSelector& s) { return s.record().variant; }
    static void PutVariant(BlockSelector& s, int v);
    static bool GetEnable(const BlockSelector& s) { return s.record().enabled; }
    static void PutEnable(BlockSelector& s, bool v);

public:
    /// The drag holder that lifts this slot's piece (scene).
    Ref<GameObject> m_movePanel;
    /// Block index and variant of the slot's piece (the game's).
    GameField<BlockSelector, int, &GetIndex, &PutIndex> m_randNum{*this};
    GameField<BlockSelector, int, &GetVariant, &PutVariant> m_blockType{*this};
    /// Not read by any flow.
    int m_rotateIndex = 0;
    /// The piece can be placed somewhere on the board (the game's).
    GameField<BlockSelector, bool, &GetEnable, &PutEnable> m_isEnable{*this};
    /// Uniform scale of the piece shown in the slot.
    float m_initBlockScale = 0.4f;
    /// The piece shown in the slot.
    Ref<BlockParent> m_blockParent;
    /// The grey material of a piece that cannot be placed (scene).
    MaterialRef m_blockMaterial;

    /// Shows slot `slot` of the game kept by `owner` (GameManager::InitMap).
    void Attach(GameManager* owner, int slot);
    /// The slot's number.
    int slot() const { return m_slot; }

    /// Shows the piece the game dealt to the slot (at most one large shape in a refill).
    void SetBlock(bool isPrevAni);
    /// Deals the slot a piece without the one-large-shape rule and shows it (at scale 0.5).
    void SetBlock();
    /// Puts the piece given by m_randNum and m_blockType in the slot (a restored game) and
    /// shows it; false when the template table lacks it (nothing is shown then).
    bool SetLoadBlock();
    /// Judges whether the piece can be placed, shows the result and returns it.
    bool SetEnable();
    /// Number of child objects of the slot node (0 when empty).
    int GetChildCount() const;
    /// Switches the slot's touch area.
    void SetTouchArea(bool enabled);

private:
    /// The game's record of the slot (the slot's own while not attached).
    SlotRecord record() const;
    void SetRecord(const SlotRecord& r);
    /// Builds the piece (index, variant) under the slot; see the callers for the options.
    bool Build(int index, int variant, bool checkerOff, float pieceScale, bool setIndex,
               bool judgeAfterGrow);

    Ref<GameManager> m_owner;
    int m_slot = 0;
    SlotRecord m_detached{false, 0, 0, true};
};

}  // namespace lb
