#pragma once
// Block: one square of a piece.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"

namespace lb {

class GameManager;
class Image;
class Tile;

/// One square of a piece: its image, its cell offset from the anchor and, while dragged, the
/// cell it is over.
class Block : public Component {
public:
    /// The cell this block is over while dragged, or none.
    Ref<Tile> m_tile;
    /// The block's image (template).
    Ref<Image> m_imageBlock;
    /// The cell offset from the piece's anchor block (template).
    Vec2 m_checkPos;
    /// The piece's block index.
    int m_blockIndex = 0;

    /// Records the image's sprite as the block's own.
    void Start() override;
    /// Tracks the cells of the board shown by `owner` (given by its piece).
    void Attach(GameManager* owner);

    const SpriteRef& GetOriginSprite() const { return m_originSprite; }
    /// Sets the checker copy flag.
    void SetEnableChecker(bool isEnable) { m_isOnMovePanel = isEnable; }
    bool GetEnableChecker() const { return m_isOnMovePanel; }
    /// Records the colour as the block's own and shows it.
    void SetInitColor(Color color);
    /// Records the sprite as the block's own and shows it.
    void SetInitSprite(const SpriteRef& sprite);
    /// Shows a colour.
    void SetColor(Color color);
    /// Shows a sprite (when it differs from the current one).
    void SetSprite(const SpriteRef& sprite);
    /// Shows the block's own colour again.
    void SetOriginColor();
    /// Shows the block's own sprite again (when it differs).
    void SetOriginSprite();

    void SetTouchUp(bool v) { m_isTouchUp = v; }
    bool GetTouchUp() const { return m_isTouchUp; }
    void SetOnTile(bool v) { m_isOnTile = v; }
    bool GetOnTile() const { return m_isOnTile; }
    void SetOnTempTile(bool v) { m_isOnTempTile = v; }
    bool GetOnTempTile() const { return m_isOnTempTile; }
    void SetTile(Tile* tile) { m_tile = tile; }
    Tile* GetTile() const { return m_tile.get(); }
    void SetOnMovePanel(bool v) { m_isOnMovePanel = v; }

    /// Fixes the block on its cell (when it is over one); slides there over `delay` seconds.
    void SetFixed(float delay);
    /// The shadow leaves the cell this block is over.
    void RemoveBlock();
    /// Tracks the cell under the block (once per physics step while dragged).
    void CheckTile();
    /// Lets go of the cell the block is over (its mark and shadow leave a free cell).
    void ReleaseTile();

private:
    bool m_isTouchUp = false;
    bool m_isOnTile = false;
    bool m_isOnTempTile = false;
    bool m_isOnMovePanel = false;
    SpriteRef m_originSprite;
    Color m_originColor;
    Ref<GameManager> m_owner;
};

}  // namespace lb
