/*
 * Handles one cell of a piece: its look, and the tile it hovers over while the piece moves.
 * CheckTile maps the block's position to a tile and marks it as temporarily covered; SetFixed then
 * places the block on that tile, or ReleaseTile gives it back.
 */
#include "game/board/Block.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/board/GameManager.h"
#include "game/board/Tile.h"

namespace lb {

void Block::Attach(GameManager* owner) {
    m_owner = owner;
}

void Block::Start() {
    // A sprite already given through SetInitSprite is kept; otherwise the image's own becomes the
    // one to restore.
    if (m_imageBlock && !m_originSprite)
        m_originSprite = m_imageBlock->sprite();
}

void Block::SetInitColor(Color color) {
    m_originColor = color;
    if (m_imageBlock)
        m_imageBlock->SetColor(color);
}

void Block::SetInitSprite(const SpriteRef& sprite) {
    m_originSprite = sprite;
    if (m_imageBlock)
        m_imageBlock->SetSprite(sprite);
}

void Block::SetColor(Color color) {
    if (m_imageBlock)
        m_imageBlock->SetColor(color);
}

void Block::SetSprite(const SpriteRef& sprite) {
    if (m_imageBlock && m_imageBlock->sprite() != sprite)
        m_imageBlock->SetSprite(sprite);
}

void Block::SetOriginColor() {
    if (m_imageBlock)
        m_imageBlock->SetColor(m_originColor);
}

void Block::SetOriginSprite() {
    SetSprite(m_originSprite);
}

void Block::SetFixed(float delay) {
    if (Tile* t = m_tile.get())
        t->SetBlock(this, delay);
}

void Block::RemoveBlock() {
    if (Tile* t = m_tile.get())
        t->SetOriginSprite();
}

void Block::ReleaseTile() {
    Tile* t = m_tile.get();
    // A tile that holds a placed block keeps its look; just a hovered one is restored. The block
    // forgets the tile either way.
    if (t && !t->isOnBlock()) {
        t->SetTempOnBlock(false);
        t->SetOriginSprite();
        if (GameManager* gm = m_owner.get())
            gm->ResetOriginSprite(t->m_pos);
    }
    m_tile.reset();
}

void Block::CheckTile() {
    GameManager* gm = m_owner.get();
    if (!gm)
        return;
    const Vec2 p = transform()->position().xy();
    Tile* current = m_tile.get();
    if (gm->IsInTile(p)) {
        const int x = gm->ConvertPosXToIndex(p.x);
        const int y = gm->ConvertPosYToIndex(p.y);
        Tile* picked = (x >= 0 && y >= 0) ? gm->GetPickedTile({float(x), float(y)}) : nullptr;
        if (picked) {
            if (picked == current) {
                current->SetTempOnBlock(true);
            } else if (!current) {
                m_tile = picked;
                picked->SetTempOnBlock(true);
            } else {
                // Changing tiles takes two calls: this one frees the old tile, and the next, with
                // no current tile, takes the new one.
                ReleaseTile();
            }
            return;
        }
    }
    // Reached off the board or where no tile can be picked. A tile without the temporary mark
    // stays attached.
    if (!current || !current->isTempOnBlock())
        return;
    ReleaseTile();
}

}  // namespace lb
