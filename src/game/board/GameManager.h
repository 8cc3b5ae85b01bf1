#pragma once
// GameManager: the board controller - grid, input and placement, refill, clearing, game over.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/board/Board.h"
#include "game/board/BoardEvents.h"
#include "game/board/GameField.h"
#include "game/board/Stage.h"
#include "game/corelib/SceneInstance.h"

namespace lb {

class Tile;
class BlockSelector;
class GameScript;
class MovePanel;
class PrefabManager;
class GameObject;
class Transform;
class Camera;
class GraphicRaycaster;
class Routine;

/// The board controller, one per game scene: the view of its Game. It builds the grid from
/// the scene, reads the pointer each frame to lift, drag and drop pieces, and plays what the
/// game answers: placements, clears, refills, game over, continue and restart. It gives the
/// tiles, slots, pieces and drag holder their owner when it attaches them.
class GameManager : public Component {
public:
    /// The registered instance; null (with an error logged) when the scene has none.
    static GameManager* Instance();
    /// The registered instance (null when none).
    static GameManager* Existing() { return ExistingInstance(_instance); }

    /// The score and game-state display and the popups' controller (scene).
    Ref<GameScript> m_gameScript;
    /// The piece templates (scene).
    Ref<PrefabManager> m_prefabManager;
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
    /// The game: what the cells and slots hold, the score, the combo and game over. The
    /// tiles, slots and labels show it.
    Game m_game;
    Game* game() { return &m_game; }
    const Game* game() const { return &m_game; }
    /// What the board tells the app (the pause panel to close, pieces lifted and placed,
    /// game over, restart).
    BoardEvents m_events;
    float m_ratio = 1;
    float m_ratioX = 1;
    float m_ratioY = 1;
    /// Saved and restored with the game (the game's); never set true by a flow.
    GameValue<GameManager, bool, &Game::isAskUseItem, &Game::SetAskUseItem> m_isAskUseItem{*this};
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
    /// Shows the pieces the game holds in the slots (after a deal).
    void ShowSlots(bool isPrevAni);
    /// The drag holder (the game script's).
    MovePanel* movePanel() const;
    /// The block sprite of a block index, or null.
    SpriteRef BlockSprite(int blockIndex) const;

    // Touch, drag and placement.
    void OnTouchDown(GameObject* pickedObject, Vec3 pickedPos);
    void OnDragBegin(Vec3 pos);
    void OnDrag(Vec3 pickedPos);
    void OnDragEnd(Vec3 pickedPos);
    void OnTouchUp(Vec3 pickedPos);
    /// Plays a drop the game made, after its blocks were fixed: the placement's points, the
    /// clear (wave, label, its points, the combo popup) and the board's piecePlaced.
    void ShowMove(const MoveResult& move);
    /// Line preview: fixed blocks of the lines the drop would complete take `sprite`.
    void ClearLineWithTile(const std::vector<Vec2>& posList, const SpriteRef& sprite);
    /// Undoes the line preview in the row and column of one cell.
    void ResetOriginSprite(Vec2 pos);

    // Line clearing.
    /// Shows what a drop cleared: the completed lines' blocks vanish in a wave starting
    /// `delay` seconds from now at the placed piece (`blockTiles`), the clear score is shown
    /// and, from the second clearing move in a row, the combo popup.
    void ClearLine(const MoveResult& move, const std::vector<Tile*>& blockTiles, float delay);

    // Game over, continue and restart.
    /// Judges every slot, saves the game and ends it when no piece fits.
    void GameOverChecker();
    /// True when the piece with these offsets fits somewhere on the board.
    bool CheckPossibleBlock(const std::vector<Vec2>& checkPos) const;
    /// Fixes a block of `blockIndex` on a free cell, with its block object; false (and nothing
    /// changed) when the cell is taken or the block cannot be built.
    bool PutBlock(CellPos cell, int blockIndex);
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

    // Puzzle stages: the board plays a stage's game instead of the endless one.
    /// The stage being played, or null in the endless game.
    const StageProgress* stage() const { return m_stage ? &*m_stage : nullptr; }
    /// Starts a stage afresh: its game (the layout on the board, the seeded deal) replaces the
    /// endless one on the board. Its progress is saved under "StageInfo" after every move;
    /// "MapInfo" and the best score are left alone while it plays.
    void StartStage(const MapLayout& layout, StageProgress progress);
    /// Resumes a saved stage; false (and the stage started afresh from `layout`) when the
    /// save does not restore whole.
    bool ResumeStage(const MapLayout& layout, const StageSave& save);
    /// Leaves the stage: the board shows the endless game's saved game again, if any.
    void EndStage();
    /// The pieces the games deal, from the templates and the holder's weights.
    PieceTable StagePieces() const { return Pieces(); }

private:
    bool CheckUI() const;
    void ContinueResetTiles();
    void AfterContinueAnimation();
    Routine GrayScaleRoutine(float duration, int index);
    /// The pointer's world position.
    Vec3 PointerWorld() const;
    /// Switches every slot's touch area (on: only the usable ones).
    void SetSlotTouchAreas(bool on);
    /// The game's pieces, from the templates and the holder's weights.
    PieceTable Pieces() const;
    /// Shows a new board and new slots (a new game): the tiles' blocks go, the dealt pieces
    /// grow into the slots.
    void ShowNewBoard();
    /// A new endless game, then the saved one when there is one (first run, a stage left).
    void ShowSavedGame();
    /// The tiles and slots show the game as it stands (a restored or preset one).
    void ShowGame();
    /// The board takes its colours back from grey, and the tiles and slots empty.
    void ClearView();

    static inline Ref<GameManager> _instance;
    bool m_liftedByTouch = false;          // the current touch lifted a piece
    Vec2 m_pressScreen;                    // where the current touch went down, in pixels
    float m_pressTravel = 0;               // the farthest the pointer has been from there
    std::vector<CellPos> m_previewCells;   // reused by the line preview
    std::optional<StageProgress> m_stage;  // the stage being played
    bool m_stageEnded = false;             // it was won or lost
    int m_shownGames = 0;                  // counts the games the board has switched to
};

}  // namespace lb
