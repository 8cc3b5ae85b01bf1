/*
 * Shows the piece held by one slot of the game and whether it can still be placed. Index, variant
 * and enabled flag go through the game's slot record, so an attached slot keeps no copy of its
 * own; without an owner a local record stands in. The methods that show a piece share Build, which
 * instantiates the template, prepares its blocks and grows the slot node. Judging through
 * SetEnable waits for the end of that growth, if the caller asked for it.
 */
#include "game/board/BlockSelector.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/board/Block.h"
#include "game/board/BlockParent.h"
#include "game/board/Game.h"
#include "game/board/GameManager.h"
#include "game/board/MovePanel.h"
#include "game/board/PrefabManager.h"
#include "game/board/Tile.h"

namespace lb {

namespace {
constexpr float kGrowFrom = 0.1f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kReturnPieceScale = 0.5f;
constexpr float kGreyPieceAlpha = 0.4f;
}  // namespace

void BlockSelector::Attach(GameManager* owner, int slot) {
    m_owner = owner;
    m_slot = slot;
}

SlotRecord BlockSelector::record() const {
    const GameManager* owner = m_owner.get();
    // The negative test comes before the cast to size_t, which would turn -1 into a huge number.
    if (!owner || m_slot < 0 || size_t(m_slot) >= owner->m_game.slots().size())
        return m_detached;
    return owner->m_game.slots()[size_t(m_slot)];
}

void BlockSelector::SetRecord(const SlotRecord& r) {
    if (GameManager* owner = m_owner.get())
        owner->m_game.SetSlotRecord(m_slot, r);
    else
        m_detached = r;
}

void BlockSelector::PutIndex(BlockSelector& s, int v) {
    // Records are read and written whole, so the current one is fetched first to keep its other
    // fields.
    SlotRecord r = s.record();
    r.index = v;
    s.SetRecord(r);
}

void BlockSelector::PutVariant(BlockSelector& s, int v) {
    SlotRecord r = s.record();
    r.variant = v;
    s.SetRecord(r);
}

void BlockSelector::PutEnable(BlockSelector& s, bool v) {
    SlotRecord r = s.record();
    r.enabled = v;
    s.SetRecord(r);
}

bool BlockSelector::Build(int index, int variant, bool checkerOff, float pieceScale, bool setIndex,
                          bool judgeAfterGrow) {
    GameManager* owner = m_owner.get();
    PrefabManager* prefabs = owner ? owner->m_prefabManager.get() : nullptr;
    const std::string* path = prefabs ? prefabs->Template(index, variant) : nullptr;
    // A missing owner, table or template ends up as a null piece, so one test covers all of these
    // failures.
    GameObject* piece = path ? Resources::Instantiate(*path, transform()) : nullptr;
    if (!piece) {
        Log::Error("BlockSelector: no template for the piece");
        return false;
    }
    auto* bp = piece->GetComponent<BlockParent>();
    if (!bp) {
        // The instance already hangs under the slot, where GetChildCount would count it as a
        // piece.
        Object::Destroy(piece);
        Log::Error("BlockSelector: a piece template without a BlockParent");
        return false;
    }
    m_blockParent = bp;
    bp->Init();
    bp->Attach(owner);
    // Init has just switched the checker on, so switching it off has to come after it; this also
    // brings the blocks back from scale 0.85 to 1.
    if (checkerOff)
        bp->SetEnableChecker(false);
    if (RectTransform* rt = piece->rectTransform()) {
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition3D({0, 0, 0});
    }
    piece->transform()->SetLocalScale({pieceScale, pieceScale, pieceScale});
    // Without a sprite for the index, the blocks keep the template's images and block index.
    if (const SpriteRef sprite = owner->BlockSprite(index)) {
        for (Block* b : bp->m_blocks) {
            b->SetInitSprite(sprite);
            if (setIndex)
                b->m_blockIndex = index;
        }
    }
    // The slot node grows while the piece below it keeps its own scale, so a piece at 0.4 appears
    // at 0.04 and ends at 0.4.
    transform()->SetLocalScale({kGrowFrom, kGrowFrom, kGrowFrom});
    Ref<BlockSelector> self(this);
    Tween grow = Tweens::Scale(transform(), 1.0f, kGrowSeconds);
    if (judgeAfterGrow)
        grow.OnComplete([self] {
            // The tween ends 0.3 seconds later, so the slot is tested again before use.
            if (self)
                self->SetEnable();
        });
    return true;
}

void BlockSelector::SetBlock(bool isPrevAni) {
    if (!isPrevAni) {
        Build(m_randNum, m_blockType, true, m_initBlockScale, true, true);
        return;
    }
    Ref<BlockSelector> self(this);
    // The old piece shrinks before it is destroyed and replaced. Index and variant are read when
    // the shrinking ends, so a record changed meanwhile decides what is built.
    Tweens::Scale(transform(), kGrowFrom, kGrowSeconds).OnComplete([self] {
        if (!self)
            return;
        self->transform()->DestroyChildren();
        self->Build(self->m_randNum, self->m_blockType, false, self->m_initBlockScale, false, true);
    });
}

void BlockSelector::SetBlock() {
    // The deal precedes Build, whose arguments are read from the slot's record.
    if (GameManager* owner = m_owner.get())
        owner->m_game.DealSlot(m_slot);
    Build(m_randNum, m_blockType, true, kReturnPieceScale, false, false);
}

bool BlockSelector::SetLoadBlock() {
    // Both values come from the slot's record, so m_randNum and m_blockType have to be set before
    // this call.
    if (GameManager* owner = m_owner.get())
        owner->m_game.SetSlot(m_slot, m_randNum, m_blockType);
    return Build(m_randNum, m_blockType, true, m_initBlockScale, true, true);
}

int BlockSelector::GetChildCount() const {
    return transform()->childCount();
}

void BlockSelector::SetTouchArea(bool enabled) {
    if (auto* c = gameObject()->GetComponent<BoxCollider2D>())
        c->SetEnabled(enabled);
}

bool BlockSelector::SetEnable() {
    // An empty slot returns before its touch area is changed.
    if (GetChildCount() == 0) {
        m_isEnable = false;
        return false;
    }
    GameManager* owner = m_owner.get();
    BlockParent* bp = m_blockParent.get();
    const bool fits = owner && owner->m_game.JudgeSlot(m_slot);
    SetTouchArea(fits);
    if (bp) {
        for (Block* b : bp->m_blocks)
            if (b->m_imageBlock)
                b->m_imageBlock->SetMaterial(fits ? nullptr : m_blockMaterial);
        // A piece that cannot be placed is faded as well as grey.
        CanvasGroup* group = bp->gameObject()->GetComponent<CanvasGroup>();
        // A CanvasGroup is added only when a piece first needs fading. It then stays, so a piece
        // that fits again has its alpha set back to 1.
        if (!group && !fits)
            group = bp->gameObject()->AddComponent<CanvasGroup>();
        if (group)
            group->SetAlpha(fits ? 1.0f : kGreyPieceAlpha);
    }
    // This is the flag in the slot's record after JudgeSlot, not the local `fits`.
    return m_isEnable;
}

}  // namespace lb
