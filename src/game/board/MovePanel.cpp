/*
 * Carries one lifted piece from its slot to the board or back. SetBlock builds the piece and
 * starts the lift; SetIsTouchUp ends the drag by asking the owner's game to take the drop. The
 * result in m_lastMove then picks the ending: ShowPlaced fixes the blocks and parks the holder at
 * once, while FlyBack animates the return and hides the holder afterwards. Attach has to come
 * before SetBlock, which finds its piece templates through the owner.
 */
#include "game/board/MovePanel.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/board/Block.h"
#include "game/board/BlockParent.h"
#include "game/board/GameManager.h"
#include "game/board/PrefabManager.h"
#include "game/board/Tile.h"

namespace lb {

void MovePanel::Attach(GameManager* owner) {
    m_owner = owner;
}

namespace {
constexpr float kLiftY = 200;
constexpr float kLiftSeconds = 0.1f;
constexpr float kLiftStartScale = 0.5f;
constexpr float kSlideSeconds = 0.1f;
constexpr Vec2 kParkedPos{0, -400};
constexpr float kBackPieceSeconds = 0.1f;
constexpr float kBackScale = 0.5f;
constexpr float kBackScaleSeconds = 0.15f;
}  // namespace

void MovePanel::SetBlock(int blockIndex, int blockType) {
    Transform* self = transform();
    self->DestroyChildren();

    GameManager* owner = m_owner.get();
    PrefabManager* prefabs = owner ? owner->m_prefabManager.get() : nullptr;
    const std::string* path = prefabs ? prefabs->Template(blockIndex, blockType) : nullptr;
    GameObject* piece = path ? Resources::Instantiate(*path, self) : nullptr;
    if (!piece)
        return;
    m_blockParent = piece->GetComponent<BlockParent>();
    if (!m_blockParent)
        return;
    m_blockParent->Init();
    m_blockParent->Attach(owner);
    m_block = piece;

    RectTransform* rt = piece->rectTransform();
    if (rt) {
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition3D({0, 0, 0});
    }
    // The piece starts at half size and grows to the board's scale while it rises 200 units above
    // the holder.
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
    // FlyBack shrinks the holder to 0.5 over 0.15 s, longer than its 0.1 s slide home, so a quick
    // new lift may meet that tween still running.
    Tweens::KillTweensOf(self);
    Tweens::Scale(self, 1.0f, kLiftSeconds);
}

bool MovePanel::SetIsTouchUp(bool isTouchUp, bool dragged) {
    // Cleared first, so that a release that never reaches Drop does not report the previous move
    // as placed.
    m_lastMove = {};
    if (!isTouchUp)
        return false;
    BlockParent* bp = m_blockParent.get();
    if (!bp)
        return false;
    // The game decides what the drop does; the blocks, tiles and labels then show it.
    GameManager* gm = m_owner.get();
    // Without an owner, a drag, a matching tile or an anchor block, Drop is not called and the
    // piece flies back.
    if (const Block* anchor = gm && dragged && bp->IsRightTile() ? bp->Anchor() : nullptr)
        m_lastMove = gm->m_game.Drop(m_fromSlot, anchor->m_tile->cell());
    if (!m_lastMove.placed) {
        FlyBack();
        return false;
    }
    ShowPlaced(bp);
    return true;
}

void MovePanel::ShowPlaced(BlockParent* bp) {
    for (auto it = bp->m_blocks.rbegin(); it != bp->m_blocks.rend(); ++it) {
        (*it)->SetTouchUp(true);
        (*it)->SetFixed(kSlideSeconds);
    }
    Object::Destroy(bp->gameObject());
    m_block.reset();
    m_blockParent.reset();
    if (RectTransform* rt = rectTransform())
        rt->SetAnchoredPosition(kParkedPos);
    gameObject()->SetActive(false);
}

void MovePanel::FlyBack() {
    if (GameObject* piece = m_block.get()) {
        // Undoes the lift inside the holder while the holder itself slides to m_originPos, so both
        // movements end at the slot together.
        if (RectTransform* prt = piece->rectTransform())
            Tweens::AnchorPosY(prt, 0, kBackPieceSeconds);
    }
    Tweens::Scale(transform(), kBackScale, kBackScaleSeconds);
    if (RectTransform* rt = rectTransform()) {
        Ref<GameObject> self(gameObject());
        // Hiding waits for the slide to end, otherwise the return would not be seen.
        Tweens::AnchorPos(rt, {m_originPos.x, m_originPos.y}, kBackPieceSeconds).OnComplete([self] {
            if (self)
                self->SetActive(false);
        });
    }
}

}  // namespace lb
