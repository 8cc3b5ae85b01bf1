/*
 * Decides whether a dragged piece can drop where it hovers and previews the drop. Init has to run
 * before Attach, which passes the owner only to the blocks Init collected. While the checker is
 * on, a physics step first lets the blocks refresh their cells, then tests the piece as a whole
 * and, if it fits, casts its shadow and hands the covered positions to the GameManager.
 */
#include "game/board/BlockParent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/board/Block.h"
#include "game/board/GameManager.h"
#include "game/board/Tile.h"

namespace lb {

namespace {
constexpr float kCheckerBlockScale = 0.85f;
constexpr float kSameEpsilon = 1e-10f;
// Compares squared lengths, so two points count as equal when less than 0.00001 apart.
bool Same(Vec2 a, Vec2 b) {
    return (a - b).SqrMagnitude() < kSameEpsilon;
}
}  // namespace

Piece BlockParent::ToPiece(int blockIndex, const std::vector<Vec2>& offsets) {
    Piece piece{blockIndex, {}};
    piece.offsets.reserve(offsets.size());
    // Rounds to the nearest cell, because a plain cast would turn an offset of 0.9999 into 0.
    for (const Vec2& o : offsets)
        piece.offsets.push_back({int(std::lround(o.x)), int(std::lround(o.y))});
    return piece;
}

void BlockParent::Init() {
    // Starting from empty lists keeps a repeated Init from listing a block twice.
    m_blocks.clear();
    m_checkPos.clear();
    Transform* root = transform();
    for (int i = 0; i < root->childCount(); ++i) {
        if (Block* b = root->GetChild(i)->gameObject()->GetComponent<Block>()) {
            m_blocks.push_back(b);
            m_checkPos.push_back(b->m_checkPos);
        }
    }
    SetEnableChecker(true);
}

void BlockParent::Attach(GameManager* owner) {
    m_owner = owner;
    for (Block* b : m_blocks)
        b->Attach(owner);
}

void BlockParent::SetEnableChecker(bool isEnable) {
    m_isOnMovePanel = isEnable;
    const float s = isEnable ? kCheckerBlockScale : 1.0f;
    for (Block* b : m_blocks) {
        b->SetEnableChecker(isEnable);
        b->transform()->SetLocalScale({s, s, s});
    }
}

const Block* BlockParent::Anchor() const {
    for (const Block* b : m_blocks)
        if (Same(b->m_checkPos, {0, 0}))
            return b;
    return nullptr;
}

bool BlockParent::IsRightTile() const {
    // This pass comes first because the code below dereferences the tile of the anchor and of each
    // block.
    for (const Block* b : m_blocks)
        if (!b->m_tile)
            return false;
    const Block* anchor = Anchor();
    if (!anchor)
        return false;
    const Vec2 origin = anchor->m_tile->m_pos;
    for (const Block* b : m_blocks) {
        const Tile* t = b->m_tile.get();
        if (t->isOnBlock())
            return false;
        // With the anchor over (3, 2), a block of offset (1, 0) has to be over (4, 2).
        if (b != anchor && !Same(origin + b->m_checkPos, t->m_pos))
            return false;
    }
    return !m_blocks.empty();
}

void BlockParent::SetAllOnTile() {
    if (!IsRightTile())
        return;
    // The list cannot be empty here, since IsRightTile rejects a piece without an anchor.
    const Block* first = m_blocks.front();
    const SpriteRef sprite = first->m_imageBlock ? first->m_imageBlock->sprite() : nullptr;
    m_posScratch.clear();
    for (const Block* b : m_blocks) {
        Tile* t = b->m_tile.get();
        m_posScratch.push_back(t->m_pos);
        const SpriteRef& own = b->m_imageBlock ? b->m_imageBlock->sprite() : sprite;
        if (t->m_imageTop && t->m_imageTop->sprite() != own)
            t->m_imageTop->SetSprite(own);
    }
    if (GameManager* gm = m_owner.get())
        gm->ClearLineWithTile(m_posScratch, sprite);
}

void BlockParent::FixedUpdate() {
    if (!m_isOnMovePanel)
        return;
    for (Block* b : m_blocks)
        if (b->alive())
            b->CheckTile();
    SetAllOnTile();
}

void BlockParent::OnDisable() {
    // With the checker off, hiding the piece leaves its blocks' cells as they are.
    if (!m_isOnMovePanel)
        return;
    for (Block* b : m_blocks)
        if (b->alive() && b->m_tile)
            b->ReleaseTile();
}

}  // namespace lb
