#include "game/board/MovePanel.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/board/Block.h"
#include "game/board/BlockParent.h"
#include "game/board/GameManager.h"
#include "game/board/GameScript.h"
#include "game/board/PrefabManager.h"
#include "game/board/Tile.h"

namespace lb {

namespace {
constexpr float kLiftY = 200;
constexpr float kLiftSeconds = 0.1f;
constexpr float kLiftStartScale = 0.5f;
constexpr float kSlideSeconds = 0.1f;
constexpr float kClearWaveDelay = 0.15f;
constexpr Vec2 kParkedPos{0, -400};
constexpr float kBackPieceSeconds = 0.1f;
constexpr float kBackScale = 0.5f;
constexpr float kBackScaleSeconds = 0.15f;
}  // namespace

void MovePanel::SetBlock(int blockIndex, int blockType) {
    Transform* self = transform();
    self->DestroyChildren();

    const std::string* path = PrefabManager::Instance()->Template(blockIndex, blockType);
    GameObject* piece = path ? Resources::Instantiate(*path, self) : nullptr;
    if (!piece)
        return;
    m_blockParent = piece->GetComponent<BlockParent>();
    if (!m_blockParent)
        return;
    m_blockParent->Init();
    m_block = piece;

    RectTransform* rt = piece->rectTransform();
    if (rt) {
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition3D({0, 0, 0});
    }
    piece->transform()->SetLocalScale({kLiftStartScale, kLiftStartScale, kLiftStartScale});
    Tweens::KillTweensOf(piece->transform());
    if (rt)
        Tweens::AnchorPosY(rt, kLiftY, kLiftSeconds);
    // The board's scale on screen (its panel may be grown to the screen's shape); the holder
    // itself ends at scale 1 under the unscaled canvas.
    const Vec3 boardScale = m_tilePanel ? m_tilePanel->transform()->lossyScale() : Vec3::One();
    Tweens::Scale(piece->transform(), boardScale, kLiftSeconds);

    if (blockIndex >= 0 && size_t(blockIndex) < m_sprites.size()) {
        for (Block* b : m_blockParent->m_blocks) {
            b->SetInitSprite(m_sprites[size_t(blockIndex)]);
            b->m_blockIndex = blockIndex;
        }
    }
    Tweens::KillTweensOf(self);
    Tweens::Scale(self, 1.0f, kLiftSeconds);
}

bool MovePanel::SetIsTouchUp(bool isTouchUp, bool dragged) {
    if (!isTouchUp)
        return false;
    BlockParent* bp = m_blockParent.get();
    if (!bp)
        return false;
    GameManager* gm = GameManager::Existing();
    GameScript* gs = GameScript::Existing();

    if (gm && dragged && bp->IsRightTile()) {
        // The board decides what the move does; the blocks then show it.
        const int blockIndex = bp->m_blocks.empty() ? 0 : bp->m_blocks.front()->m_blockIndex;
        const Block* anchor = bp->Anchor();
        const Placement placement =
            anchor ? gm->m_board.Place(bp->piece(blockIndex), anchor->m_tile->cell(),
                                       gs ? gs->m_comboCount : 0)
                   : Placement{};
        if (placement.placed) {
            if (gs)
                gs->SetScore(placement.placementPoints);
            std::vector<Tile*> placed;
            placed.reserve(bp->m_blocks.size());
            for (auto it = bp->m_blocks.rbegin(); it != bp->m_blocks.rend(); ++it) {
                Block* b = *it;
                placed.push_back(b->m_tile.get());
                b->SetTouchUp(true);
                b->SetFixed(kSlideSeconds);
            }
            Object::Destroy(bp->gameObject());
            m_block.reset();
            m_blockParent.reset();

            gm->ClearLine(placement, placed, blockIndex, kClearWaveDelay);
            gm->m_events.piecePlaced.Emit(placement.lines());
            if (RectTransform* rt = rectTransform())
                rt->SetAnchoredPosition(kParkedPos);
            gameObject()->SetActive(false);
            return true;
        }
    }

    if (GameObject* piece = m_block.get()) {
        if (RectTransform* prt = piece->rectTransform())
            Tweens::AnchorPosY(prt, 0, kBackPieceSeconds);
    }
    Tweens::Scale(transform(), kBackScale, kBackScaleSeconds);
    if (RectTransform* rt = rectTransform()) {
        Ref<GameObject> self(gameObject());
        Tweens::AnchorPos(rt, {m_originPos.x, m_originPos.y}, kBackPieceSeconds).OnComplete([self] {
            if (self)
                self->SetActive(false);
        });
    }
    return false;
}

}  // namespace lb
