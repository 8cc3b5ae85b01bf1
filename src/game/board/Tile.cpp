/*
 * Shows one board cell and the block object standing on it. The cell's state lives in the owner's
 * game board and is read and changed there; the tile keeps only its image's original look and a
 * reference to its current block. A block arrives either by sliding in from a dropped piece or by
 * being made for a cell that is already filled, and leaves at once or through a delayed vanish.
 * During that delay the old block is still a child of the tile, so the order of the children
 * matters.
 */
#include "game/board/Tile.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/board/Block.h"
#include "game/board/GameManager.h"
#include "game/board/GameScript.h"
#include "game/board/MovePanel.h"

namespace lb {

namespace {
constexpr const char* kSingleBlockTemplate = "Prefab/Image-BlockP";
constexpr int kSlideSortingOrder = 2;
}  // namespace

void Tile::Attach(GameManager* owner, CellPos cell) {
    m_owner = owner;
    m_cell = cell;
}

const Board::Cell& Tile::data() const {
    // Static, so the reference given for a tile without an owner stays valid after the call.
    static const Board::Cell kDetached;
    const GameManager* owner = m_owner.get();
    return owner ? owner->m_game.board().at(m_cell) : kDetached;
}

bool Tile::isOnBlock() const {
    return data().isOnBlock;
}
bool Tile::isTempOnBlock() const {
    return data().isTempOnBlock;
}
void Tile::SetTempOnBlock(bool marked) {
    if (GameManager* owner = m_owner.get())
        owner->m_game.board().SetMark(m_cell, marked);
}
int Tile::blockIndex() const {
    return data().blockIndex;
}
RewardType Tile::rewardType() const {
    return RewardType(data().rewardType);
}
int Tile::rewardCount() const {
    return data().rewardCount;
}

void Tile::Start() {
    RecordOrigin();
}

void Tile::RecordOrigin() {
    // Records once only: a second pass could take a changed colour or sprite for the original.
    // Methods that restore the look call this first, as they may run before Start.
    if (m_originRecorded || !m_imageTop)
        return;
    m_originColor = m_imageTop->color();
    m_originSprite = m_imageTop->sprite();
    m_originRecorded = true;
}

Block* Tile::FixedBlock() const {
    if (!m_childParent || m_childParent->childCount() == 0)
        return nullptr;
    // The first child is the newest block, because SetBlock and SetLoadBlock both put theirs in
    // front of any block still waiting to vanish.
    return m_childParent->GetChild(0)->gameObject()->GetComponent<Block>();
}

void Tile::SetBlock(Block* block, float delay) {
    if (!block || !block->GetTouchUp())
        return;
    block->SetOnTile(true);
    GameObject* go = block->gameObject();
    if (m_childParent)
        go->transform()->SetParent(m_childParent.get(), true);
    // First, ahead of a cleared block that still waits for its moment to vanish.
    go->transform()->SetAsFirstSibling();
    go->transform()->SetLocalScale(Vec3::One());

    // Its own layer keeps the block above the board while it slides in.
    auto* layer = go->AddComponent<Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = kSlideSortingOrder;
    block->SetOnMovePanel(false);

    if (RectTransform* rt = go->rectTransform()) {
        // The block or its layer may be destroyed during the slide, so the callback holds
        // references it can test instead of raw pointers.
        Ref<GameObject> ref(go);
        Ref<Canvas> layerRef(layer);
        Tweens::AnchorPos(rt, {0, 0}, delay).SetEase(Ease::Linear).OnComplete([ref, layerRef] {
            if (!ref)
                return;
            Tweens::PunchScale(ref->transform(), {0.1f, 0.1f, 0.1f}, 0.05f, 10, 1);
            if (layerRef)
                Object::Destroy(layerRef.get());
        });
    }
    // Set at once and not when the slide ends, so a vanish that starts during the slide finds the
    // block.
    m_block = block;
}

void Tile::SetLoadBlock() {
    // The board must hold the cell before this call: the block's index and sprite come from it.
    // The block appears in place, without the slide or the punch.
    if (!isOnBlock())
        return;
    GameObject* go = Resources::Instantiate(kSingleBlockTemplate, m_childParent.get());
    if (!go)
        return;
    go->transform()->SetAsFirstSibling();
    Block* block = go->GetComponent<Block>();
    // An object without a Block is removed, since it would otherwise stay as the first child,
    // where FixedBlock looks.
    if (!block) {
        Object::Destroy(go);
        return;
    }
    const int index = blockIndex();
    // When the owner has no sprite for the index, the template's own stays.
    if (const GameManager* owner = m_owner.get())
        if (const SpriteRef sprite = owner->BlockSprite(index))
            block->SetInitSprite(sprite);
    block->m_blockIndex = index;
    block->SetOnTile(true);
    go->transform()->SetLocalScale(Vec3::One());
    if (RectTransform* rt = go->rectTransform())
        rt->SetAnchoredPosition3D({0, 0, 0});
    block->SetOnMovePanel(false);
    m_block = block;
}

void Tile::SetOrigincolor() {
    RecordOrigin();
    if (m_imageTop)
        m_imageTop->SetColor(m_originColor);
}

void Tile::SetOriginSprite() {
    RecordOrigin();
    if (m_imageTop && m_imageTop->sprite() != m_originSprite)
        m_imageTop->SetSprite(m_originSprite);
}

void Tile::ResetTile() {
    // Without a block object the board's cell is left untouched too. With one, the object goes
    // straight away, with no fade or particles.
    if (!m_childParent || m_childParent->childCount() == 0)
        return;
    RecordOrigin();
    if (GameManager* owner = m_owner.get())
        owner->m_game.board().ResetCell(m_cell);
    Object::Destroy(m_childParent->GetChild(0)->gameObject());
    if (m_imageTop)
        m_imageTop->SetSprite(m_originSprite);
}

void Tile::SetCollider(bool /*isEnable*/) {}

void Tile::ChangeBlockColor(Color color) {
    if (!isOnBlock())
        return;
    if (Block* b = FixedBlock())
        b->SetColor(color);
}

void Tile::ChangeBlockSprite(const SpriteRef& sprite) {
    if (!isOnBlock())
        return;
    if (Block* b = FixedBlock())
        b->SetSprite(sprite);
}

void Tile::ClearBlock(float delayTime, int blockIndex) {
    if (!isOnBlock() || !m_childParent || m_childParent->childCount() == 0)
        return;
    // The board's cell is freed now and only the look waits for delayTime, so the rules see the
    // cell as empty while the block is still visible.
    if (GameManager* owner = m_owner.get())
        owner->m_game.board().ClearCell(m_cell);
    VanishBlock(delayTime, blockIndex);
}

void Tile::VanishBlock(float delayTime, int blockIndex) {
    // Goes by m_block and not by the board, so it also works when the board has already cleared
    // the cell; ClearBlock would return early there.
    if (!m_block)
        return;
    RecordOrigin();
    if (m_imageTop)
        m_imageTop->SetSprite(m_originSprite);
    GameObject* blockGo = m_block->gameObject();
    // Released before the delay starts: a new block can take the cell meanwhile, and a second call
    // does not start this vanish again.
    m_block.reset();

    Block* block = blockGo->GetComponent<Block>();
    Image* image =
        block && block->m_imageBlock ? block->m_imageBlock.get() : blockGo->GetComponent<Image>();
    Ref<GameObject> blockRef(blockGo);
    // The block image's first child is taken as its icon; it has an image of its own and must fade
    // separately.
    if (image && image->transform()->childCount() > 0) {
        GameObject* icon = image->transform()->GetChild(0)->gameObject();
        if (Image* iconImage = icon->GetComponent<Image>()) {
            Ref<GameObject> iconRef(icon);
            Tweens::Fade(iconImage, 0, 0).SetDelay(delayTime).OnComplete([iconRef] {
                if (iconRef)
                    Object::Destroy(iconRef.get());
            });
        }
    }
    if (image) {
        Ref<Image> imageRef(image);
        Ref<GameManager> owner = m_owner;
        // A fade of zero length behind a delay: the block stays fully visible for delayTime, then
        // disappears in one step and the callback runs.
        Tweens::Fade(image, 0, 0)
            .SetDelay(delayTime)
            .OnComplete([imageRef, blockRef, blockIndex, owner] {
                if (!imageRef)
                    return;
                GameManager* gm = owner.get();
                // Takes the faded block out of the tile's children, so FixedBlock and the
                // childCount checks no longer meet it.
                if (blockRef && gm && gm->m_removeBlocks)
                    blockRef->transform()->SetParent(gm->m_removeBlocks.get(), true);
                const GameScript* gs = gm ? gm->m_gameScript.get() : nullptr;
                // An index outside the particle list just means no particles; the block has
                // already been moved.
                if (!gs || blockIndex < 0 || size_t(blockIndex) >= gs->m_breakParticles.size())
                    return;
                // The effect hangs under the block's image, so it is destroyed together with the
                // block.
                GameObject* fx = Resources::Instantiate(gs->m_breakParticles[size_t(blockIndex)],
                                                        imageRef->transform());
                if (!fx)
                    return;
                if (RectTransform* rt = fx->rectTransform())
                    rt->SetAnchoredPosition3D({0, 0, 0});
                else
                    fx->transform()->SetLocalPosition({0, 0, 0});
                fx->transform()->SetLocalScale(Vec3::One());
            });
    }
    // Leaves the effect two seconds to play: with a delay of 0.1 the block fades at 0.1 s and is
    // destroyed at 2.1 s. It stands outside the image test, so a block without an image is removed
    // as well.
    Tweens::DelayedCall(delayTime + 2.0f, [blockRef] {
        if (!blockRef)
            return;
        blockRef->SetActive(false);
        Object::Destroy(blockRef.get());
    });
}

}  // namespace lb
