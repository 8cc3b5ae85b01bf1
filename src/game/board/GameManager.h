#pragma once
// GameManager: the board controller - grid, input and placement, refill, clearing, game over.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/board/Board.h"
#include "game/board/BoardEvents.h"

namespace lb {

class Tile;
class BlockSelector;
class MovePanel;
class GameObject;
class Transform;
class Camera;
class GraphicRaycaster;
class Routine;

/// The board controller, one per game scene. It builds the grid from the scene, reads the
/// pointer each frame to lift, drag and drop pieces, refills the slots, clears full lines and
/// decides game over, continue and restart.
class GameManager : public Component {
public:
    /// The registered instance; found in the scene or created when none is registered.
    static GameManager* Instance();
    /// The registered instance without creating one (null when none).
    static GameManager* Existing();

    /// The ray caster of the game's UI layer (scene).
    Ref<GraphicRaycaster> m_graphicRayCaster;
    /// The board container: rows, each row's children the tiles (scene).
    Ref<Transform> m_tileParents;
    /// The panel shaken on clears and animated on continue (scene).
    Ref<Transform> m_controlPanel;
    /// The layer that receives cleared blocks while they vanish (scene).
    Ref<Transform> m_removeBlocks;
    /// Converts pointer screen positions to world positions (scene).
    Ref<Camera> m_mainCamera;
    /// One grey-capable material per block index (scene).
    std::vector<MaterialRef> m_blockMaterials;
    /// The grid's view, m_tiles[row][column].
    std::vector<std::vector<Tile*>> m_tiles;
    /// What the cells hold; the tiles show it.
    Board m_board;
    /// What the board tells the app (the pause panel to close, pieces lifted and placed,
    /// game over, restart).
    BoardEvents m_events;
    float m_ratio = 1;
    float m_ratioX = 1;
    float m_ratioY = 1;
    /// Saved and restored with the game; never set true by a flow.
    bool m_isAskUseItem = false;
    /// The piece slots, in slot order (scene).
    std::vector<BlockSelector*> m_blockSelectors;
    /// Block indexes whose grey material has been put on board blocks.
    std::vector<int> m_setMaterialIndexes;

    // Input state.
    bool isTouchBegin = false;
    bool isDragBegin = false;
    bool isClickOnUi = false;
    bool m_isMoving = false;
    Ref<BlockSelector> m_selector;
    Ref<MovePanel> m_movePanel;
    Vec3 m_prevPos;
    Vec3 m_movePos;

    /// Lower-left and upper-right corners of the board's bounds.
    Vec2 startPanelPos;
    Vec2 endPanelPos;
    /// Column and row pitch.
    float distX = 0;
    float distY = 0;
    /// Room for a copy of the preview marks; never filled by a flow.
    std::vector<std::vector<bool>> m_tempCheckTile;

    // Lifecycle.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Grid (board grid and tiles).
    /// Builds m_tiles, the pitches and the bounds from the scene.
    void InitMap();
    /// Measures the pitches and the tiles' and panel's world bounds again (after the board
    /// moved or grew with the screen), keeping the board as it is.
    void MeasureTileBounds();
    /// The column of a world x (truncated toward zero; callers test IsInTile first).
    int ConvertPosXToIndex(float posX) const;
    /// The row of a world y.
    int ConvertPosYToIndex(float posY) const;
    /// The point lies within the board's bounds, edges included.
    bool IsInTile(Vec2 pos) const;
    /// The first cell whose bounds contain the point, or null.
    Tile* GetTilePos(Vec2 pos) const;
    /// The cell at (column, row), or null outside the grid.
    Tile* GetPickedTile(Vec2 index) const;
    /// Empties the board and refills the slots for a new game.
    void ResetTiles();
    /// Have no effect.
    void SetTileCollider(bool isEnable);
    void SetTilesEasyTouch(bool isEnable);

    // Pieces.
    /// Fills every slot with a new random piece.
    void SetBlocks(bool isPrevAni);

    // Touch, drag and placement.
    void OnTouchDown(GameObject* pickedObject, Vec3 pickedPos);
    void OnDragBegin(Vec3 pos);
    void OnDrag(Vec3 pickedPos);
    void OnDragEnd(Vec3 pickedPos);
    void OnTouchUp(Vec3 pickedPos);
    /// Line preview: fixed blocks of the lines the drop would complete take `sprite`.
    void ClearLineWithTile(const std::vector<Vec2>& posList, const SpriteRef& sprite);
    /// Undoes the line preview in the row and column of one cell.
    void ResetOriginSprite(Vec2 pos);

    // Line clearing.
    /// Shows what a placement cleared: the completed lines' blocks vanish in a wave starting
    /// `delay` seconds from now at the placed piece (`blockTiles`), the clear score is added
    /// and shown, and the combo count moves on.
    void ClearLine(const Placement& placement, const std::vector<Tile*>& blockTiles, int blockIndex,
                   float delay);

    // Game over, continue and restart.
    /// Judges every slot, saves the game and ends it when no piece fits.
    void GameOverChecker();
    /// True when the piece with these offsets fits somewhere on the board.
    bool CheckPossibleBlock(const std::vector<Vec2>& checkPos) const;
    /// Fixes a block of `blockIndex` on a free cell, with its block object; false (and nothing
    /// changed) when the cell is taken or the block cannot be built.
    bool PutBlock(CellPos cell, int blockIndex);
    /// The slots as the saved game records them.
    std::vector<SlotRecord> SlotRecords() const;
    /// Restores the saved game in progress onto the board and the slots; false when nothing
    /// or only a part could be restored (what was restored stays).
    bool LoadMapData(bool& isAskUseItem);
    /// True when no cell holds a block.
    bool IsEmptyBoard() const;
    /// Gives every block on the board its grey-capable material.
    void SetGrayScaleBlocks();
    /// Sets "_GrayscaleAmount" of material `index`.
    void SetGrayScale(float amount, int index);
    /// Fades material `index` from colour to grey over `duration` seconds.
    void StartGrayScaleRoutine(float duration, int index);
    /// Starts a new game unless a saved game is in play.
    void StartGame();
    /// Counts the play and starts a new game (after a game over).
    void ResetGame();
    /// Empties the board with an animation and deals new pieces; the score stays.
    void ContinueGame();

private:
    bool CheckUI() const;
    void ContinueResetTiles();
    void AfterContinueAnimation();
    Routine GrayScaleRoutine(float duration, int index);
    /// The pointer's world position.
    Vec3 PointerWorld() const;
    /// Switches every slot's touch area (on: only the usable ones).
    void SetSlotTouchAreas(bool on);

    static inline Ref<GameManager> _instance;
    bool m_liftedByTouch = false;    // the current touch lifted a piece
    Vec2 m_pressScreen;              // where the current touch went down, in pixels
    float m_pressTravel = 0;         // the farthest the pointer has been from there
    std::vector<int> m_previewCols;  // reused by the line preview
    std::vector<int> m_previewRows;
};

}  // namespace lb
