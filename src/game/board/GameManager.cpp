/*
 * Drives the board on screen: it owns the game being played, turns touches into moves, and has
 * tiles, slots and labels show the result. A press travels from Update through OnTouchDown, OnDrag
 * and OnTouchUp; a placed piece goes on to ShowMove and then GameOverChecker, which saves, judges
 * and ends the game. As a rule the game changes first and the view follows, but ClearView must run
 * before the game is replaced. While m_stage is set, a puzzle stage with its own save is on the
 * board; otherwise it is the ordinary saved game. InitMap must have run before a game is shown.
 */
#include "game/board/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/device/RandomSource.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Block.h"
#include "game/board/BlockParent.h"
#include "game/board/BlockSelector.h"
#include "game/board/Board.h"
#include "game/board/GameScript.h"
#include "game/board/MovePanel.h"
#include "game/board/PrefabManager.h"
#include "game/board/ScorePrefab.h"
#include "game/board/Tile.h"
#include "game/corelib/SceneInstance.h"
#include "game/data/Static.h"
#include "game/services/ads/AdsManager.h"

namespace lb {

namespace {
constexpr const char* kGrayscale = "_GrayscaleAmount";
constexpr const char* kContinueTemplate = "Prefab/Game Continue";
// Serves both as the name given to Play and as the clip name whose length is waited for, so the
// two must stay equal in the template.
constexpr const char* kContinueClip = "Game Continue";
constexpr float kWaveStep = 0.04f;
constexpr float kClearWaveDelay = 0.15f;
constexpr float kGreyStep = 0.2f;
constexpr float kGreySeconds = 1.0f;
// With n colours greying, the popup comes 0.2n + 1.5 seconds after the end and the last greying
// finishes at 0.2(n - 1) + 1, which is 0.7 seconds earlier: 2.1 against 1.4 for three colours.
constexpr float kPopupWait = 1.5f;
constexpr float kRippleStep = 0.1f;

// Removes every slot's piece (the game's slots are dealt anew by the caller).
void EmptySlots(const std::vector<BlockSelector*>& slots) {
    for (BlockSelector* s : slots)
        s->transform()->DestroyChildren();
}

}  // namespace

GameManager* GameManager::Instance() {
    return RequireInstance(_instance, "GameManager: the scene has no board");
}

void GameManager::Awake() {
    // The first board to wake takes the place; a later one leaves it alone, and OnDestroy clears
    // it only for the board that holds it.
    if (!_instance)
        _instance = this;
    // Update follows one pointer through button 0, so its press state has no room for a second
    // finger.
    Input::SetMultiTouchEnabled(false);
}

void GameManager::OnDestroy() {
    if (_instance.get() == this)
        _instance.reset();
}

void GameManager::Start() {
    UserInfo& user = Static::s_userInfo();
    if (user.m_isFirstTime) {
        user.m_isFirstTime = false;
        Static::SaveUserData();
    }
    if (!m_gameScript)
        Log::Error("GameManager: the board has no game script");
    Engine::Get().audio().SetMasterVolume(user.m_isFx ? 1.0f : 0.0f);
    // The tiles and slots must be attached before ShowSavedGame, which draws the loaded cells and
    // pieces through them.
    InitMap();
    const Device& device = Engine::Get().device();
    m_ratio = m_ratioY = 1136.0f / float(std::max(1, device.screenHeight()));
    m_ratioX = 640.0f / float(std::max(1, device.screenWidth()));
    ShowSavedGame();
}

void GameManager::ShowSavedGame() {
    // The deal draws from the engine's random numbers (seeded by --seed), as the slots did.
    m_game = Game(Pieces(), DealRandom::Lent(Engine::Get().random().generator()));
    m_game.SetBestScore(Static::s_userInfo().m_bestScore);
    GameScript* gs = m_gameScript.get();
    if (gs && gs->m_textBestScore)
        gs->m_textBestScore->SetText(std::to_string(m_game.bestScore()));
    // Without a saved game the board stays in the game-over state, in which touches lift nothing,
    // until a new game begins.
    m_game.SetGameOver(true);
    if (!Static::HasMapData())
        return;
    m_game.SetGameOver(false);
    Static::s_isRunning() = true;
    // LoadMapData writes the flag only after a full restore, so a failure leaves it false.
    bool flag = false;
    LoadMapData(flag);
    m_isAskUseItem = flag;
    if (gs && gs->m_textScore)
        gs->m_textScore->SetText(std::to_string(m_game.score()));
    GameOverChecker();
}

PieceTable GameManager::Pieces() const {
    PieceTable table;
    if (PrefabManager* prefabs = m_prefabManager.get())
        table.families = prefabs->Pieces();
    else
        Log::Error("GameManager: the board has no piece templates");
    // Without weights each roll falls back to family 0, because PickIndex returns the previous
    // index when no sum reaches the roll.
    if (const MovePanel* panel = movePanel())
        table.weights = panel->m_blockRatio;
    return table;
}

MovePanel* GameManager::movePanel() const {
    const GameScript* gs = m_gameScript.get();
    return gs ? gs->m_movePanel.get() : nullptr;
}

SpriteRef GameManager::BlockSprite(int blockIndex) const {
    const MovePanel* panel = movePanel();
    if (!panel || blockIndex < 0 || size_t(blockIndex) >= panel->m_sprites.size())
        return nullptr;
    return panel->m_sprites[size_t(blockIndex)];
}

// ---------------------------------------------------------------- grid

void GameManager::InitMap() {
    m_tiles.clear();
    // A selector's place in the list becomes its slot number in the game, so the order of the list
    // matters.
    for (size_t k = 0; k < m_blockSelectors.size(); ++k)
        m_blockSelectors[k]->Attach(this, int(k));
    if (MovePanel* holder = movePanel())
        holder->Attach(this);
    Transform* parents = m_tileParents.get();
    // Two rows and two columns are the least from which the spacing can be measured. With fewer,
    // m_tiles stays empty and the tile lookups answer null.
    if (!parents || parents->childCount() < 2 || parents->GetChild(0)->childCount() < 2)
        return;
    for (int r = 0; r < parents->childCount(); ++r) {
        Transform* rowNode = parents->GetChild(r);
        std::vector<Tile*> row;
        for (int c = 0; c < rowNode->childCount(); ++c) {
            Transform* child = rowNode->GetChild(c);
            Tile* tile = child->gameObject()->GetComponent<Tile>();
            if (!tile)
                continue;
            // The column comes first, as in CellPos. GetPickedTile finds a tile by its place in
            // the row list, which equals its column as long as each child of the row carries a
            // Tile.
            tile->m_pos = {float(c), float(r)};
            tile->Attach(this, {c, r});
            child->SetLocalScale(Vec3::One());
            row.push_back(tile);
        }
        m_tiles.push_back(std::move(row));
    }
    MeasureTileBounds();
}

void GameManager::MeasureTileBounds() {
    Transform* parents = m_tileParents.get();
    if (!parents || parents->childCount() < 2 || parents->GetChild(0)->childCount() < 2)
        return;
    // The spacing is the distance between neighbouring centres, and a tile reaches half of it to
    // each side: centres at 0 and 60 give a distX of 60 and a first tile from -30 to 30. Gaps
    // between the pictures thus belong to a tile. The results are stored positions, so they must
    // be measured again after the board moves or changes size.
    distY = std::fabs(parents->GetChild(1)->position().y - parents->GetChild(0)->position().y);
    Transform* row0 = parents->GetChild(0);
    distX = std::fabs(row0->GetChild(1)->position().x - row0->GetChild(0)->position().x);
    bool first = true;
    for (const auto& row : m_tiles)
        for (Tile* tile : row) {
            const Vec3 p = tile->transform()->position();
            tile->m_startPos = {p.x - distX / 2, p.y - distY / 2};
            tile->m_endPos = {p.x + distX / 2, p.y + distY / 2};
            // The panel's bounds start from the first tile, wherever the board sits.
            if (first) {
                startPanelPos = tile->m_startPos;
                endPanelPos = tile->m_endPos;
                first = false;
            }
            // Both corners are widened tile by tile, so it does not matter whether the rows run up
            // or down the screen.
            startPanelPos = {std::min(startPanelPos.x, tile->m_startPos.x),
                             std::min(startPanelPos.y, tile->m_startPos.y)};
            endPanelPos = {std::max(endPanelPos.x, tile->m_endPos.x),
                           std::max(endPanelPos.y, tile->m_endPos.y)};
        }
}

// With the panel starting at -240 and a spacing of 60, a position of -100 gives 140 / 60, cut to
// column 2. The cut goes toward zero, so a spot less than one spacing left of the panel also gives
// 0; use IsInTile to learn whether a position is inside.
int GameManager::ConvertPosXToIndex(float posX) const {
    return distX == 0 ? 0 : int((posX - startPanelPos.x) / distX);
}

// Counts from the panel's smallest y, which is row 0 of m_tiles only where the rows run upward.
int GameManager::ConvertPosYToIndex(float posY) const {
    return distY == 0 ? 0 : int((posY - startPanelPos.y) / distY);
}

bool GameManager::IsInTile(Vec2 pos) const {
    return pos.x >= startPanelPos.x && pos.x <= endPanelPos.x && pos.y >= startPanelPos.y &&
           pos.y <= endPanelPos.y;
}

Tile* GameManager::GetTilePos(Vec2 pos) const {
    // Edges count as inside, so a position exactly on a shared edge goes to the tile that comes
    // first in row order.
    for (const auto& row : m_tiles)
        for (Tile* t : row)
            if (pos.x >= t->m_startPos.x && pos.x <= t->m_endPos.x && pos.y >= t->m_startPos.y &&
                pos.y <= t->m_endPos.y)
                return t;
    return nullptr;
}

Tile* GameManager::GetPickedTile(Vec2 index) const {
    const int x = int(index.x), y = int(index.y);
    if (y < 0 || size_t(y) >= m_tiles.size())
        return nullptr;
    const auto& row = m_tiles[size_t(y)];
    if (x < 0 || size_t(x) >= row.size())
        return nullptr;
    return row[size_t(x)];
}

void GameManager::ResetTiles() {
    m_game.NewBoard();
    ShowNewBoard();
}

// The caller has already emptied the game's board and dealt, so the tile resets meet free cells
// and the slots just display the pieces waiting in the game.
void GameManager::ShowNewBoard() {
    EmptySlots(m_blockSelectors);
    ShowSlots(false);
    for (const auto& row : m_tiles)
        for (Tile* t : row)
            t->ResetTile();
}

void GameManager::SetTileCollider(bool /*isEnable*/) {}
void GameManager::SetTilesEasyTouch(bool /*isEnable*/) {}

// ---------------------------------------------------------------- pieces

void GameManager::SetBlocks(bool isPrevAni) {
    m_game.Deal();
    ShowSlots(isPrevAni);
}

void GameManager::ShowSlots(bool isPrevAni) {
    for (BlockSelector* s : m_blockSelectors)
        s->SetBlock(isPrevAni);
    // The check waits 0.35 seconds to give the animation time. Without the animation none is
    // scheduled, and a caller that needs one, such as OnTouchUp, makes it itself.
    if (isPrevAni) {
        Ref<GameManager> self(this);
        Tweens::DelayedCall(0.35f, [self] {
            if (self)
                self->GameOverChecker();
        });
    }
}

// ---------------------------------------------------------------- input

Vec3 GameManager::PointerWorld() const {
    const Vec3 screen = Input::mousePosition();
    if (Camera* cam = m_mainCamera.get())
        return cam->ScreenToWorldPoint(screen);
    if (Camera* cam = Camera::main())
        return cam->ScreenToWorldPoint(screen);
    return screen;
}

bool GameManager::CheckUI() const {
    EventSystem* es = EventSystem::current();
    if (!es)
        return false;
    return !es->RaycastAll(Input::mousePosition().xy()).empty();
}

// Handles press, hold and release as exclusive branches. A press that starts on the UI is marked
// by isClickOnUi and ignored up to and including its release, even if it slides onto the board.
void GameManager::Update() {
    if (Input::GetMouseButtonDown(0)) {
        if (CheckUI()) {
            isClickOnUi = true;
            return;
        }
        // The raycaster is off for the length of a board press, so the interface it serves does
        // not answer while a piece is dragged; the release below must switch it on again.
        if (m_graphicRayCaster)
            m_graphicRayCaster->SetEnabled(false);
        const Vec3 world = PointerWorld();
        BoxCollider2D* hit = Engine::Get().physics().OverlapPoint(world.xy());
        if (hit &&
            (hit->gameObject()->CompareTag("BlockSelector") ||
             hit->gameObject()->CompareTag("MovePanel")) &&
            !isTouchBegin) {
            isTouchBegin = true;
            OnTouchDown(hit->gameObject(), world);
        }
    } else if (Input::GetMouseButton(0)) {
        if (isClickOnUi)
            return;
        // Keeps the greatest distance from the press point, not the latest, so a piece dragged
        // away and brought back still counts as dragged.
        m_pressTravel =
            std::max(m_pressTravel, Vec2::Distance(Input::mousePosition().xy(), m_pressScreen));
        if (isDragBegin) {
            OnDrag(PointerWorld());
        } else {
            // The first held frame just opens the drag. No movement is lost, since OnDrag measures
            // from m_prevPos, which still holds the press position.
            isDragBegin = true;
            OnDragBegin(PointerWorld());
        }
    } else if (Input::GetMouseButtonUp(0)) {
        if (isClickOnUi) {
            isClickOnUi = false;
            return;
        }
        if (m_graphicRayCaster)
            m_graphicRayCaster->SetEnabled(true);
        const Vec3 world = PointerWorld();
        if (isDragBegin) {
            isDragBegin = false;
            OnDragEnd(world);
        }
        if (isTouchBegin) {
            isTouchBegin = false;
            OnTouchUp(world);
        }
    }
}

// Switching off reaches every slot; switching on leaves out those whose m_isEnable is false, so a
// piece that cannot be placed stays out of reach.
void GameManager::SetSlotTouchAreas(bool on) {
    for (BlockSelector* s : m_blockSelectors) {
        if (!on)
            s->SetTouchArea(false);
        else if (s->m_isEnable)
            s->SetTouchArea(true);
    }
}

void GameManager::OnTouchDown(GameObject* pickedObject, Vec3 pickedPos) {
    // Cleared first and set only at the very end, so an early return below leaves a press that
    // OnDrag and OnTouchUp ignore.
    m_liftedByTouch = false;
    m_events.pauseMustClose.Emit();
    if (m_game.isGameOver() || !pickedObject || !pickedObject->CompareTag("BlockSelector"))
        return;
    m_isMoving = true;
    m_selector = pickedObject->GetComponent<BlockSelector>();
    BlockSelector* sel = m_selector.get();
    if (!sel || !sel->m_isEnable || !sel->m_movePanel)
        return;
    m_events.pieceLifted.Emit();
    m_movePanel = sel->m_movePanel->GetComponent<MovePanel>();
    if (!m_movePanel)
        return;
    GameObject* holder = m_movePanel->gameObject();
    holder->SetActive(true);
    m_movePanel->m_fromSlot = sel->slot();
    m_movePanel->SetBlock(sel->m_randNum, sel->m_blockType);
    // The holder starts where the slot is on screen (the slots may sit in a grown piece area,
    // so their own anchored positions are not the holder's).
    Vec2 a = sel->rectTransform() ? sel->rectTransform()->anchoredPosition() : Vec2{};
    if (RectTransform* rt = holder->rectTransform()) {
        const Vec3 at = sel->transform()->position();
        rt->SetPosition({at.x, at.y, rt->position().z});
        // Read back after the move, so that the origin is expressed in the holder's own anchoring
        // rather than the slot's.
        a = rt->anchoredPosition();
    }
    m_movePanel->m_originPos = {a.x, a.y, 0};
    sel->gameObject()->SetActive(false);
    // No other slot can be pressed while this piece is in the holder; OnTouchUp switches the areas
    // on again.
    SetSlotTouchAreas(false);
    m_prevPos = pickedPos;
    m_pressScreen = Input::mousePosition().xy();
    m_pressTravel = 0;
    m_liftedByTouch = true;
}

void GameManager::OnDragBegin(Vec3 /*pos*/) {}
void GameManager::OnDragEnd(Vec3 /*pickedPos*/) {}

void GameManager::OnDrag(Vec3 pickedPos) {
    if (m_game.isGameOver() || !m_liftedByTouch || !m_movePanel)
        return;
    // The holder moves by the pointer's step since the last call instead of jumping to the
    // pointer, so the piece keeps its offset from the finger. Its z is left alone.
    m_movePos = pickedPos - m_prevPos;
    Transform* holder = m_movePanel->transform();
    holder->SetPosition(holder->position() + Vec3{m_movePos.x, m_movePos.y, 0});
    m_prevPos = pickedPos;
}

void GameManager::OnTouchUp(Vec3 /*pickedPos*/) {
    const bool lifted = m_liftedByTouch;
    m_liftedByTouch = false;
    if (m_game.isGameOver() || !lifted || !m_movePanel || !m_selector)
        return;
    BlockSelector* sel = m_selector.get();
    // A release counts as a drop only once the pointer has moved the UI's drag threshold since
    // the press: a tap lifts the piece above the finger, often over the board, and placing it
    // there would be a move the player never aimed.
    m_pressTravel =
        std::max(m_pressTravel, Vec2::Distance(Input::mousePosition().xy(), m_pressScreen));
    const EventSystem* es = EventSystem::current();
    // With no event system the threshold is 0, so any release counts as a drop. With a threshold
    // of 20, a travel of 12 passes false below and is treated as a tap.
    const float threshold = es ? float(es->pixelDragThreshold) : 0.0f;
    const bool placed = m_movePanel->SetIsTouchUp(true, m_pressTravel >= threshold);
    if (!placed) {
        m_events.pieceReturned.Emit();
        // Earlier tweens on the slot are stopped so that they do not pull against this one. The
        // slot and the touch areas come back when the scaling ends, 0.1 seconds later.
        Tweens::KillTweensOf(sel->transform());
        Ref<GameManager> self(this);
        Ref<BlockSelector> selRef(sel);
        Tweens::Scale(sel->transform(), 1.0f, 0.1f).OnComplete([self, selRef] {
            if (!self || !selRef)
                return;
            selRef->gameObject()->SetActive(true);
            if (selRef->GetChildCount() == 0)
                selRef->SetBlock();
            self->SetSlotTouchAreas(true);
        });
        return;
    }
    const MoveResult& move = m_movePanel->lastMove();
    ShowMove(move);
    sel->gameObject()->SetActive(true);
    sel->transform()->DestroyChildren();
    SetSlotTouchAreas(true);
    if (m_stage) {
        // The stage must learn of the placement before GameOverChecker, which saves the progress
        // and asks whether it is won. `deals` counts the refills so that ResumeStage can repeat
        // them.
        m_stage->OnPlaced(m_game.board());
        if (move.refilled)
            ++m_stage->deals;
    }
    // The game dealt three new pieces when this was the last one.
    if (move.refilled)
        ShowSlots(false);
    GameOverChecker();
}

void GameManager::ShowMove(const MoveResult& move) {
    if (GameScript* gs = m_gameScript.get())
        gs->ShowScore(move.placementScore);
    // These tiles tell ClearLine where in each completed line the wave begins.
    std::vector<Tile*> placed;
    for (const CellPos& c : move.placement.cells)
        if (Tile* t = GetPickedTile({float(c.col), float(c.row)}))
            placed.push_back(t);
    ClearLine(move, placed, kClearWaveDelay);
    m_events.piecePlaced.Emit(move.placement.lines());
}

void GameManager::ClearLineWithTile(const std::vector<Vec2>& posList, const SpriteRef& sprite) {
    const int n = int(m_tiles.size());
    if (n == 0)
        return;
    // A list with a cell off the board or on an occupied one makes Preview answer no lines, so
    // nothing changes colour.
    m_previewCells.clear();
    for (const Vec2& p : posList)
        m_previewCells.push_back({int(p.x), int(p.y)});
    // The game says which lines the drop would complete; the board's own cells count, not
    // the preview's marks.
    const PreviewResult preview = m_game.Preview(m_previewCells);
    for (int x : preview.cols)
        for (int j = 0; j < n; ++j)
            if (size_t(x) < m_tiles[size_t(j)].size())
                m_tiles[size_t(j)][size_t(x)]->ChangeBlockSprite(sprite);
    for (int y : preview.rows)
        for (int j = 0; j < n && size_t(y) < m_tiles.size(); ++j)
            if (size_t(j) < m_tiles[size_t(y)].size())
                m_tiles[size_t(y)][size_t(j)]->ChangeBlockSprite(sprite);
}

void GameManager::ResetOriginSprite(Vec2 pos) {
    const int x = int(pos.x), y = int(pos.y);
    auto restore = [](Tile* t) {
        if (t->isOnBlock() && t->m_block)
            t->m_block->SetOriginSprite();
    };
    // Restores the whole column and the whole row through the cell, undoing what ClearLineWithTile
    // painted there. Lines that do not cross at this cell need a call of their own.
    for (const auto& row : m_tiles)
        if (x >= 0 && size_t(x) < row.size())
            restore(row[size_t(x)]);
    if (y >= 0 && size_t(y) < m_tiles.size())
        for (Tile* t : m_tiles[size_t(y)])
            restore(t);
}

// ---------------------------------------------------------------- line clearing

void GameManager::ClearLine(const MoveResult& move, const std::vector<Tile*>& blockTiles,
                            float delay) {
    // No clear score means that no line was completed; the rest relies on clearScore holding a
    // value.
    if (!move.clearScore)
        return;
    const int score = move.clearScore->points();
    const int blockIndex = move.blockIndex;
    bool labelShown = false;
    // Each wave starts at the first tile of the line that the piece covers and runs both ways. In
    // a line of 8 with the origin at 3, tile 3 gets a delay of 0.15 seconds, tiles 2 and 4 get
    // 0.19, tile 0 gets 0.27 and tile 7 gets 0.31. The origin is told twice with the same delay,
    // and a tile where a cleared row and column cross is told by both waves.
    auto wave = [&](auto tileAt, size_t length) {
        size_t origin = 0;
        for (size_t j = 0; j < length; ++j) {
            if (std::find(blockTiles.begin(), blockTiles.end(), tileAt(j)) != blockTiles.end()) {
                origin = j;
                break;
            }
        }
        // The points are those of the whole move, so the label is set once, at the origin of the
        // first wave; rows go before columns.
        if (!labelShown) {
            Tile* o = tileAt(origin);
            if (GameObject* holder = o->m_scoreParent.get()) {
                holder->SetActive(true);
                if (holder->transform()->childCount() > 0)
                    if (auto* label = holder->transform()
                                          ->GetChild(0)
                                          ->gameObject()
                                          ->GetComponent<ScorePrefab>())
                        label->SetScore(score);
            }
            labelShown = true;
        }
        for (size_t k = 0; origin + k < length; ++k)
            tileAt(origin + k)->VanishBlock(delay + kWaveStep * float(k), blockIndex);
        for (size_t k = 0; k <= origin; ++k)
            tileAt(origin - k)->VanishBlock(delay + kWaveStep * float(k), blockIndex);
    };
    for (int r : move.placement.rows) {
        if (size_t(r) >= m_tiles.size())
            continue;
        const auto& row = m_tiles[size_t(r)];
        wave([&row](size_t j) { return row[j]; }, row.size());
    }
    for (int c : move.placement.cols) {
        const auto& tiles = m_tiles;
        const size_t col = size_t(c);
        wave([&tiles, col](size_t j) { return tiles[j][col]; }, tiles.size());
    }
    GameScript* gs = m_gameScript.get();
    if (!gs)
        return;
    gs->ShowScore(*move.clearScore);
    // This is the count before the move, so a clear that starts from a combo of 0 shows no combo
    // popup.
    const int comboCount = move.comboBefore;
    // With a panel the popup waits for its shake to finish; without one it comes at once.
    if (RectTransform* panel =
            m_controlPanel ? m_controlPanel->gameObject()->rectTransform() : nullptr) {
        Ref<GameScript> gsRef(gs);
        Tweens::PunchAnchorPos(panel, {10, 10}, 0.1f, 15, 3)
            .SetEase(Ease::Linear)
            .SetDelay(delay)
            .OnComplete([gsRef, comboCount, score] {
                if (gsRef && comboCount > 0)
                    gsRef->ShowComboPop(comboCount, score);
            });
    } else if (comboCount > 0) {
        gs->ShowComboPop(comboCount, score);
    }
}

// ---------------------------------------------------------------- game over

bool GameManager::CheckPossibleBlock(const std::vector<Vec2>& checkPos) const {
    return m_game.board().AnyFit(BlockParent::ToPiece(0, checkPos));
}

bool GameManager::IsEmptyBoard() const {
    return m_game.board().IsEmpty();
}

bool GameManager::PutBlock(CellPos cell, int blockIndex) {
    Board& board = m_game.board();
    if (!Board::Inside(cell) || size_t(cell.row) >= m_tiles.size() ||
        size_t(cell.col) >= m_tiles[size_t(cell.row)].size() || board.IsOccupied(cell))
        return false;
    Tile* tile = m_tiles[size_t(cell.row)][size_t(cell.col)];
    // A tile can still hold a block after its cell was freed in the game, since VanishBlock is
    // given a delay; such a tile is refused.
    if (tile->m_block)
        return false;
    // The board is filled first because the tile draws what the game holds. If no block appears,
    // the old cell is put back so that game and view agree.
    const Board::Cell before = board.at(cell);
    board.SetBlock(cell, blockIndex);
    tile->SetLoadBlock();
    if (!tile->m_block) {
        board.SetCell(cell, before);
        return false;
    }
    return true;
}

bool GameManager::LoadMapData(bool& isAskUseItem) {
    const std::optional<std::string> text = Static::MapDataText();
    if (!text)
        return false;
    const LoadResult loaded = m_game.Load(*text);
    if (!loaded.parsed)
        return false;
    // Shown even after a partial restore, because Load has by then already put what came before
    // the fault into the game.
    ShowGame();
    if (!loaded.complete) {
        Log::Error("GameManager: the saved game stops at " + loaded.stoppedAt);
        return false;
    }
    isAskUseItem = m_game.isAskUseItem();
    return true;
}

void GameManager::ShowGame() {
    // The tiles and slots show what the game holds.
    for (const auto& row : m_tiles)
        for (Tile* t : row)
            t->SetLoadBlock();
    // Empty slots are passed over, so pieces they still display must have been removed beforehand,
    // as ClearView does.
    for (BlockSelector* s : m_blockSelectors)
        if (m_game.slots()[size_t(s->slot())].hasPiece)
            s->SetLoadBlock();
}

// Saves before judging, so the stored text also covers a position with no move left; ShowSavedGame
// comes through here after loading and finds such a game over again.
void GameManager::GameOverChecker() {
    for (BlockSelector* s : m_blockSelectors)
        s->SetEnable();
    if (m_stage) {
        // A stage keeps its own save and ends once, won or lost.
        if (m_stageEnded)
            return;
        Static::SaveStageData(StageSave{*m_stage, m_game.Save()}.Write());
        // Winning is tested before the fit of the slots, so clearing the last layout block wins
        // even when none of the remaining pieces fits.
        if (m_stage->Won()) {
            m_stageEnded = true;
            m_game.SetGameOver(true);
            m_events.stageWon.Emit();
            return;
        }
    } else {
        Static::SaveMapData(m_game.Save());
    }
    if (!m_game.Judge())
        return;

    // Must come before the loop, which greys the colours that this call collects in
    // m_setMaterialIndexes.
    SetGrayScaleBlocks();
    // A lost stage sounds as a game over does; its popup comes after the same greying.
    m_events.gameOver.Emit();
    const bool stage = m_stage.has_value();
    m_stageEnded = stage;
    Ref<GameManager> self(this);
    Sequence seq = Tweens::NewSequence();
    for (int i = 0; i < int(m_blockMaterials.size()); ++i) {
        if (std::find(m_setMaterialIndexes.begin(), m_setMaterialIndexes.end(), i) ==
            m_setMaterialIndexes.end())
            continue;
        // The greying starts later, so the count of shown games is captured now. ClearView raises
        // it, and a mismatch then cancels the step.
        seq.AppendCallback([self, i, shown = m_shownGames] {
            // Not once the board shows another game (a stage left while it greyed).
            if (self && self->m_shownGames == shown)
                self->StartGrayScaleRoutine(kGreySeconds, i);
        });
        seq.AppendInterval(kGreyStep);
    }
    seq.AppendInterval(kPopupWait);
    Ref<GameScript> script = m_gameScript;
    seq.AppendCallback([script, self, stage, shown = m_shownGames] {
        if (stage) {
            if (self && self->m_stage && self->m_shownGames == shown)
                self->m_events.stageLost.Emit();
        } else if (script) {
            script->ShowGameOver();
        }
    });
}

void GameManager::SetGrayScaleBlocks() {
    // Blocks of one index are given the same material, so animating that material greys them all
    // together; each index is collected once.
    for (const auto& row : m_tiles) {
        for (Tile* t : row) {
            if (!t->m_childParent || t->m_childParent->childCount() == 0)
                continue;
            Block* b = t->m_childParent->GetChild(0)->gameObject()->GetComponent<Block>();
            const int index = t->blockIndex();
            if (!b || index < 0)
                continue;
            const size_t idx = size_t(index);
            if (b->m_imageBlock && idx < m_blockMaterials.size())
                b->m_imageBlock->SetMaterial(m_blockMaterials[idx]);
            if (std::find(m_setMaterialIndexes.begin(), m_setMaterialIndexes.end(), index) ==
                m_setMaterialIndexes.end())
                m_setMaterialIndexes.push_back(index);
        }
    }
}

void GameManager::SetGrayScale(float amount, int index) {
    if (index < 0 || size_t(index) >= m_blockMaterials.size())
        return;
    if (const MaterialRef& m = m_blockMaterials[size_t(index)])
        m->SetFloat(kGrayscale, amount);
}

Routine GameManager::GrayScaleRoutine(float duration, int index) {
    // The division happens only while t is below the duration, so a duration of 0 goes straight to
    // the last line. That line sets exactly 1, which the loop itself does not reach.
    float t = 0;
    while (t < duration) {
        SetGrayScale(t / duration, index);
        t += Time::deltaTime();
        co_await NextFrame{};
    }
    SetGrayScale(1, index);
}

void GameManager::StartGrayScaleRoutine(float duration, int index) {
    StartCoroutine(GrayScaleRoutine(duration, index));
}

void GameManager::StartGame() {
    // Ending a stage puts the ordinary saved game back on the board, so this must come before the
    // check for map data, which returns without resetting anything when there is such a game.
    if (m_stage)
        EndStage();
    m_events.pauseMustClose.Emit();
    if (auto* group = gameObject()->GetComponent<CanvasGroup>())
        group->SetAlpha(1);
    if (Static::HasMapData())
        return;
    Static::s_isRunning() = true;
    m_setMaterialIndexes.clear();
    // The materials keep the grey amount of the last game over, so each is set back to 0 before
    // new blocks appear.
    for (int i = 0; i < int(m_blockMaterials.size()); ++i)
        SetGrayScale(0, i);
    m_game.Restart();
    ShowNewBoard();
    if (GameScript* gs = m_gameScript.get())
        gs->ResetData();
}

// Unlike StartGame, this discards the saved game and begins anew whether or not one was stored.
// The play count is saved before the advertisement is asked for.
void GameManager::ResetGame() {
    m_events.restarted.Emit();
    Static::s_userInfo().m_playCount += 1;
    Static::SaveUserData();
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowInterstitialAds(AdsManager::Placement::Video, nullptr);
    Static::RemoveMapData();
    m_setMaterialIndexes.clear();
    for (int i = 0; i < int(m_blockMaterials.size()); ++i)
        SetGrayScale(0, i);
    m_events.pauseMustClose.Emit();
    m_game.Restart();
    ShowNewBoard();
    if (GameScript* gs = m_gameScript.get())
        gs->ResetData();
}

void GameManager::ContinueGame() {
    // The game goes on at once (an empty board, new pieces, the combo from 0); the board shows
    // it once the continue animation has played.
    m_game.Continue();
    ContinueResetTiles();
}

// ---------------------------------------------------------------- puzzle stages

void GameManager::ClearView() {
    // Cancels the greying steps and the stage popup still scheduled for the game that is leaving.
    ++m_shownGames;
    m_setMaterialIndexes.clear();
    for (int i = 0; i < int(m_blockMaterials.size()); ++i)
        SetGrayScale(0, i);
    // Before the game changes: a tile's reset empties its cell in the game it shows.
    EmptySlots(m_blockSelectors);
    for (const auto& row : m_tiles)
        for (Tile* t : row)
            t->ResetTile();
}

void GameManager::StartStage(const MapLayout& layout, StageProgress progress) {
    m_events.pauseMustClose.Emit();
    ClearView();
    m_stage = std::move(progress);
    m_stageEnded = false;
    m_game = StageRules::NewGame(layout, m_stage->mapName, m_stage->number, Pieces());
    // The goal is the mask of the layout's cells, taken before a piece is placed. `deals` is 1 for
    // the single Deal below, and the two must stay in step for ResumeStage.
    m_stage->goal = m_game.board().occupied();
    m_stage->layout = layout.ToText();
    m_stage->moves = 0;
    m_stage->deals = 1;
    m_game.SetGameOver(false);
    m_game.Deal();
    for (const auto& row : m_tiles)
        for (Tile* t : row)
            t->SetLoadBlock();
    ShowSlots(false);
    if (GameScript* gs = m_gameScript.get())
        gs->ResetData();
    // Stores the stage at once and catches a layout on which none of the first three pieces fits.
    GameOverChecker();
}

bool GameManager::ResumeStage(const MapLayout& layout, const StageSave& save) {
    m_events.pauseMustClose.Emit();
    ClearView();
    m_stage = save.progress;
    m_stageEnded = false;
    m_game = StageRules::NewGame(layout, m_stage->mapName, m_stage->number, Pieces());
    // The deal picks up where it stopped: the deals made so far are made again.
    m_game.SetGameOver(false);
    // With `deals` at 3, three deals bring the random source to where it stood, so the next refill
    // matches that of an uninterrupted stage. Rolling does not look at the board, so repeating the
    // deals on the starting layout gives the same pieces.
    for (int i = 0; i < m_stage->deals; ++i)
        m_game.Deal();
    // NewGame put the starting layout on the board and Load writes just the cells the text names,
    // so blocks cleared earlier would otherwise come back.
    for (int r = 0; r < Board::kSize; ++r)
        for (int c = 0; c < Board::kSize; ++c)
            m_game.board().ClearCell({c, r});
    const LoadResult loaded = m_game.Load(save.game);
    // The goal can only hold blocks still on the board.
    if (!loaded.complete || (m_stage->goal & ~m_game.board().occupied()) != 0) {
        // A goal of binary 0110 over occupied cells 0010 leaves 0100, a goal block that is gone,
        // so such a save is refused. StartStage then clears the view again and resets the moves
        // and deals.
        Log::Error("GameManager: a saved stage does not restore; it starts afresh");
        StartStage(layout, save.progress);
        return false;
    }
    ShowGame();
    GameScript* gs = m_gameScript.get();
    if (gs && gs->m_textScore)
        gs->m_textScore->SetText(std::to_string(m_game.score()));
    GameOverChecker();
    return true;
}

void GameManager::EndStage() {
    if (!m_stage)
        return;
    // The view is cleared while the stage's game is still current. The stage is dropped before
    // ShowSavedGame, whose GameOverChecker would otherwise treat the saved game as the stage.
    ClearView();
    m_stage.reset();
    ShowSavedGame();
}

void GameManager::ContinueResetTiles() {
    GameObject* anim = Resources::Instantiate(kContinueTemplate, m_tileParents.get());
    Ref<GameManager> self(this);
    // Runs at once if the template or its animator is missing, otherwise from the timer, so the
    // new pieces appear on each path.
    auto done = [self] {
        if (self)
            self->AfterContinueAnimation();
    };
    if (!anim) {
        done();
        return;
    }
    anim->transform()->SetLocalScale(Vec3::One());
    if (RectTransform* rt = anim->rectTransform())
        rt->SetAnchoredPosition3D({0, 0, 0});
    // The clip plays on the copy's animator; a timer of the board's own waits for its end,
    // so that a clip that hides its own object still ends the wait, once.
    Animator* animator = anim->GetComponent<Animator>();
    if (!animator) {
        done();
        return;
    }
    animator->Play(kContinueClip, 0, 0);
    // Stays 0 when no clip bears the name, which leaves the timer nothing to wait for.
    float length = 0;
    for (const auto& clip : animator->runtimeClips())
        if (clip && clip->name() == kContinueClip)
            length = clip->length();
    Tweens::DelayedCall(length, done);
}

void GameManager::AfterContinueAnimation() {
    if (m_controlPanel)
        Tweens::PunchScale(m_controlPanel.get(), {-0.05f, -0.05f, 0}, 0.2f, 10, 1)
            .SetEase(Ease::Linear);
    // Continue dealt the new pieces before the animation began; now they replace the old ones on
    // screen.
    EmptySlots(m_blockSelectors);
    ShowSlots(false);
    // The game's cells are empty already: the blocks still shown vanish in a ripple from the
    // centre.
    const int n = int(m_tiles.size());
    // The delay grows with the larger of the row and column distances, which gives square rings.
    // On an 8 by 8 board half is 4: tile (4, 4) goes at once, (7, 7) after 0.3 seconds and (0, 0)
    // after 0.4.
    const float half = float(n) / 2;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < int(m_tiles[size_t(r)].size()); ++c)
            m_tiles[size_t(r)][size_t(c)]->VanishBlock(
                kRippleStep * std::max(std::fabs(float(r) - half), std::fabs(float(c) - half)), 0);
}

}  // namespace lb
