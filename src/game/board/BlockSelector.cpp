#include "game/board/BlockSelector.h"

#include "engine/core/GameObject.h"
#include "engine/device/RandomSource.h"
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
#include "game/board/GameScript.h"
#include "game/board/MovePanel.h"
#include "game/board/PrefabManager.h"
#include "game/board/Tile.h"

namespace lb {

namespace {
constexpr float kGrowFrom = 0.1f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kReturnPieceScale = 0.5f;
constexpr float kGreyPieceAlpha = 0.4f;

const MovePanel* Panel() {
    const GameScript* gs = GameScript::Existing();
    return gs ? gs->m_movePanel.get() : nullptr;
}
}  // namespace

void BlockSelector::Choose(const std::vector<int>* chosen) {
    const MovePanel* panel = Panel();
    if (!panel)
        return;
    int index = 0;
    for (;;) {
        const int roll = Random::Range(1, 101);
        index = PieceTable::PickIndex(panel->m_blockRatio, roll, index);
        if (!chosen || !PieceTable::IsGroupIndex(index))
            break;
        bool clash = false;
        for (int c : *chosen)
            clash = clash || PieceTable::IsGroupIndex(c);
        if (!clash)
            break;
    }
    const int variants =
        size_t(index) < panel->m_blockTypeCount.size() ? panel->m_blockTypeCount[size_t(index)] : 1;
    m_randNum = index;
    m_blockType = Random::Range(0, variants);
}

bool BlockSelector::Build(int index, int variant, bool checkerOff, float pieceScale, bool setIndex,
                          bool judgeAfterGrow) {
    const std::string* path = PrefabManager::Instance()->Template(index, variant);
    GameObject* piece = path ? Resources::Instantiate(*path, transform()) : nullptr;
    if (!piece) {
        Log::Error("BlockSelector: no template for the piece");
        return false;
    }
    auto* bp = piece->GetComponent<BlockParent>();
    if (!bp) {
        Object::Destroy(piece);
        Log::Error("BlockSelector: a piece template without a BlockParent");
        return false;
    }
    m_blockParent = bp;
    bp->Init();
    if (checkerOff)
        bp->SetEnableChecker(false);
    if (RectTransform* rt = piece->rectTransform()) {
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition3D({0, 0, 0});
    }
    piece->transform()->SetLocalScale({pieceScale, pieceScale, pieceScale});
    const MovePanel* panel = Panel();
    if (panel && index >= 0 && size_t(index) < panel->m_sprites.size()) {
        for (Block* b : bp->m_blocks) {
            b->SetInitSprite(panel->m_sprites[size_t(index)]);
            if (setIndex)
                b->m_blockIndex = index;
        }
    }
    transform()->SetLocalScale({kGrowFrom, kGrowFrom, kGrowFrom});
    Ref<BlockSelector> self(this);
    Tween grow = Tweens::Scale(transform(), 1.0f, kGrowSeconds);
    if (judgeAfterGrow)
        grow.OnComplete([self] {
            if (self)
                self->SetEnable();
        });
    return true;
}

void BlockSelector::SetBlock(const std::vector<int>& blockIndexs, bool isPrevAni) {
    Choose(&blockIndexs);
    if (!isPrevAni) {
        Build(m_randNum, m_blockType, true, m_initBlockScale, true, true);
        return;
    }
    Ref<BlockSelector> self(this);
    Tweens::Scale(transform(), kGrowFrom, kGrowSeconds).OnComplete([self] {
        if (!self)
            return;
        self->transform()->DestroyChildren();
        self->Build(self->m_randNum, self->m_blockType, false, self->m_initBlockScale, false, true);
    });
}

void BlockSelector::SetBlock() {
    Choose(nullptr);
    Build(m_randNum, m_blockType, true, kReturnPieceScale, false, false);
}

bool BlockSelector::SetLoadBlock() {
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
    if (GetChildCount() == 0) {
        m_isEnable = false;
        return false;
    }
    GameManager* gm = GameManager::Existing();
    BlockParent* bp = m_blockParent.get();
    const bool fits = gm && bp && gm->CheckPossibleBlock(bp->m_checkPos);
    m_isEnable = fits;
    SetTouchArea(fits);
    if (bp) {
        for (Block* b : bp->m_blocks)
            if (b->m_imageBlock)
                b->m_imageBlock->SetMaterial(fits ? nullptr : m_blockMaterial);
        // A piece that cannot be placed is faded as well as grey.
        CanvasGroup* group = bp->gameObject()->GetComponent<CanvasGroup>();
        if (!group && !fits)
            group = bp->gameObject()->AddComponent<CanvasGroup>();
        if (group)
            group->SetAlpha(fits ? 1.0f : kGreyPieceAlpha);
    }
    return m_isEnable;
}

}  // namespace lb
