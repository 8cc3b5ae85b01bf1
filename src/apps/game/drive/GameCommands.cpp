// The game's drive commands: cell and slot positions, drops, dealt pieces, filled cells, the
// hint solver's placement and the state of the game scene.
#include <cxxabi.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/game/drive/DriveCommands.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/app/MainManager.h"
#include "game/app/PopupCommon.h"
#include "game/app/stages/StageManager.h"
#include "game/board/Block.h"
#include "game/board/BlockParent.h"
#include "game/board/BlockSelector.h"
#include "game/board/GameManager.h"
#include "game/board/GameScript.h"
#include "game/board/HintProposal.h"
#include "game/board/MovePanel.h"
#include "game/board/PrefabManager.h"
#include "game/board/Tile.h"
#include "game/data/Static.h"

namespace lb::drive {

namespace {

// Frames the finger takes to travel to its target, frames it rests there before the release
// (so the per-step tracking sees it), and the most frames a drop may take to be handled.
constexpr int kDragSteps = 6;
// World units the finger first moves down from the slot: past the drag threshold (0.5 cm) on
// windows down to 360 x 640 at 160 dots per inch.
constexpr float kPickUpTravel = 120;
constexpr int kRestFrames = 3;
// At 60 frames a second this is 0.2 s.
constexpr int kLiftFrames = 12;
// 1.5 s of game time; the wait ends earlier once the touch is done.
constexpr int kSettleFrames = 90;

// Widens to double before rounding so that the JSON shows short numbers: 0.1f would otherwise
// print as 0.10000000149011612, and here becomes 0.1.
double Round3(float v) {
    return std::round(double(v) * 1000) / 1000;
}

Reply Point(Vec2 p) {
    return {{"x", Round3(p.x)}, {"y", Round3(p.y)}};
}

// Null when there is no manager or its tiles are not built yet. The helpers below that read
// m_tiles.front() rely on this check.
GameManager* Board() {
    GameManager* gm = GameManager::Existing();
    return gm && !gm->m_tiles.empty() ? gm : nullptr;
}

// The tiles are stored by row first, while commands name the column first. Each index is tested
// for its sign before the cast to size_t, and the column against the length of its own row.
Tile* CellAt(GameManager& gm, int col, int row) {
    if (row < 0 || size_t(row) >= gm.m_tiles.size())
        return nullptr;
    const auto& r = gm.m_tiles[size_t(row)];
    return col >= 0 && size_t(col) < r.size() ? r[size_t(col)] : nullptr;
}

// The midpoint of the tile's two corner points: (0, 0) and (64, 64) give (32, 32).
Vec2 CellCentre(const Tile& t) {
    return (t.m_startPos + t.m_endPos) * 0.5f;
}

BlockSelector* SlotAt(GameManager& gm, int k) {
    return k >= 0 && size_t(k) < gm.m_blockSelectors.size() ? gm.m_blockSelectors[size_t(k)]
                                                            : nullptr;
}

Vec2 WorldOf(const Component& c) {
    const Vec3 p = c.transform()->position();
    return {p.x, p.y};
}

// The block whose offset from the anchor is (0, 0); the first block otherwise.
Block* AnchorBlock(const BlockParent& bp) {
    // The offsets and blocks are parallel lists, so the loop stops at the end of the shorter one.
    for (size_t i = 0; i < bp.m_blocks.size() && i < bp.m_checkPos.size(); ++i)
        if (bp.m_checkPos[i] == Vec2(0, 0))
            return bp.m_blocks[i];
    return bp.m_blocks.empty() ? nullptr : bp.m_blocks.front();
}

// Both conditions count: the slot needs a child object and a live reference to the piece.
bool HasPiece(const BlockSelector& s) {
    return s.GetChildCount() > 0 && s.m_blockParent;
}

// A touch is being handled or a lifted piece is still on its way back.
bool TouchBusy(const GameManager& gm) {
    return gm.isTouchBegin || (gm.m_movePanel && gm.m_movePanel->gameObject()->activeSelf());
}

struct Cell {
    int col, row;
};

// Success promises that CellAt returns a tile for these coordinates, which is why callers
// dereference it without another test, as long as no frame has run in between.
std::optional<Cell> ParseCell(GameManager& gm, std::string_view c, std::string_view r) {
    const auto col = ParseInt(c), row = ParseInt(r);
    if (!col || !row || !CellAt(gm, *col, *row))
        return std::nullopt;
    return Cell{*col, *row};
}

// The slot index the word names, when there is such a slot.
std::optional<int> ParseSlot(GameManager& gm, std::string_view word) {
    // As with ParseCell, a returned index promises that SlotAt is not null.
    const auto k = ParseInt(word);
    if (!k || !SlotAt(gm, *k))
        return std::nullopt;
    return k;
}

// Columns come first, then rows, in the order the commands take them. Needs at least one row.
std::string GridText(const GameManager& gm) {
    return std::to_string(gm.m_tiles.front().size()) + " x " + std::to_string(gm.m_tiles.size());
}

Reply BadCell(std::string_view command, const GameManager& gm) {
    return Fail(std::string(command) + ": COL and ROW must name a cell of the " + GridText(gm) +
                " board");
}

Reply BadSlot(std::string_view command, const GameManager& gm) {
    return Fail(std::string(command) + ": K must be 0 to " +
                std::to_string(gm.m_blockSelectors.size() - 1));
}

// A scene without a GameScript counts as not playing.
bool GamePlaying() {
    const GameScript* gs = GameScript::Existing();
    return gs && !gs->m_isGameOver;
}

const char kNoBoard[] = "no game board in this scene";

}  // namespace

// Answers with the cell's centre in world units, the same units that press and move take.
Reply CellCommand(DriveSession&, const DriveWords& w) {
    GameManager* gm = Board();
    if (!gm)
        return Fail(kNoBoard);
    const auto cell = ParseCell(*gm, w.words[1], w.words[2]);
    if (!cell)
        return BadCell("cell", *gm);
    return Point(CellCentre(*CellAt(*gm, cell->col, cell->row)));
}

// Answers for an empty slot too, since only the slot's own position is read.
Reply SlotCommand(DriveSession&, const DriveWords& w) {
    GameManager* gm = Board();
    if (!gm)
        return Fail(kNoBoard);
    const auto k = ParseSlot(*gm, w.words[1]);
    if (!k)
        return BadSlot("slot", *gm);
    return Point(WorldOf(*SlotAt(*gm, *k)));
}

Reply DropCommand(DriveSession& s, const DriveWords& w) {
    GameManager* gm = Board();
    if (!gm)
        return Fail(kNoBoard);
    const auto k = ParseSlot(*gm, w.words[1]);
    if (!k)
        return BadSlot("drop", *gm);
    BlockSelector* slot = SlotAt(*gm, *k);
    const auto cell = ParseCell(*gm, w.words[2], w.words[3]);
    if (!cell)
        return BadCell("drop", *gm);
    if (!GamePlaying())
        return Fail("drop: no game is playing");
    if (!slot->gameObject()->activeInHierarchy() || !HasPiece(*slot))
        return Fail("drop: slot " + std::to_string(*k) + " holds no piece");
    if (!slot->m_isEnable)
        return Fail("drop: the piece in slot " + std::to_string(*k) + " fits nowhere");
    if (TouchBusy(*gm))
        return Fail("drop: a touch is still being handled");

    const Ref<BlockParent> before = slot->m_blockParent;
    const Ref<BlockSelector> slotRef(slot);
    const Vec2 target = CellCentre(*CellAt(*gm, cell->col, cell->row));
    Vec2 finger = WorldOf(*slot);
    s.PointerDown(finger);
    s.RunFrames(1);

    // Wait for the lift: the holder carries a fresh copy of the piece, raised above the
    // finger and scaled up by a short tween.
    auto lifted = [&]() -> BlockParent* {
        GameManager* g = GameManager::Existing();
        MovePanel* mp = g ? g->m_movePanel.get() : nullptr;
        return mp && mp->gameObject()->activeInHierarchy() ? mp->m_blockParent.get() : nullptr;
    };
    for (int i = 0; i < kLiftFrames && !s.finished(); ++i)
        s.RunFrames(1);
    BlockParent* piece = lifted();
    if (!piece) {
        s.PointerUp();
        s.RunFrames(2);
        return Fail("drop: the touch on slot " + std::to_string(*k) + " lifted no piece");
    }

    // A release only drops once the finger has travelled the drag threshold: first a short
    // move away (more than the threshold on any window), as a hand that picks a piece up does.
    finger = finger + Vec2{0, -kPickUpTravel};
    s.PointerMove(finger);
    s.RunFrames(1);

    // Move the finger so that the anchor block ends over the cell's centre, a few steps across
    // frames, then correct once from where the anchor actually is.
    for (int pass = 0; pass < 2; ++pass) {
        piece = lifted();
        Block* anchor = piece ? AnchorBlock(*piece) : nullptr;
        if (!anchor)
            break;
        const Vec2 goal = finger + (target - WorldOf(*anchor));
        const int steps = pass == 0 ? kDragSteps : 1;
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            s.PointerMove(finger + (goal - finger) * t);
            s.RunFrames(1);
        }
        finger = goal;
        s.RunFrames(kRestFrames);
    }
    s.PointerUp();
    const auto releaseStart = std::chrono::steady_clock::now();
    s.RunFrames(1);
    s.SetReleaseFrameSeconds(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - releaseStart).count());
    for (int i = 0; i < kSettleFrames && !s.finished(); ++i) {
        GameManager* g = GameManager::Existing();
        if (!g || !TouchBusy(*g))
            break;
        s.RunFrames(1);
    }
    // A placed piece leaves its slot (which may be refilled); a refused one returns to it.
    const bool placed = !before || !slotRef || slotRef->m_blockParent != before;
    return {{"ok", true}, {"placed", placed}};
}

Reply DealCommand(DriveSession&, const DriveWords& w) {
    GameManager* gm = Board();
    if (!gm)
        return Fail(kNoBoard);
    const auto k = ParseSlot(*gm, w.words[1]);
    if (!k)
        return BadSlot("deal", *gm);
    BlockSelector* slot = SlotAt(*gm, *k);
    const auto index = ParseInt(w.words[2]), variant = ParseInt(w.words[3]);
    PrefabManager* prefabs = gm->m_prefabManager.get();
    if (!index || !variant || !prefabs || !prefabs->Template(*index, *variant))
        return Fail("deal: no piece template with that INDEX and VARIANT");
    if (!GamePlaying())
        return Fail("deal: no game is playing");
    if (TouchBusy(*gm))
        return Fail("deal: a touch is still being handled");

    slot->transform()->DestroyChildren();
    slot->m_randNum = *index;
    slot->m_blockType = *variant;
    slot->m_isEnable = true;
    if (!slot->SetLoadBlock())
        return Fail("deal: the piece could not be built");
    gm->GameOverChecker();
    return Ok();
}

Reply FillCommand(DriveSession&, const DriveWords& w) {
    GameManager* gm = Board();
    if (!gm)
        return Fail(kNoBoard);
    const auto cell = ParseCell(*gm, w.words[1], w.words[2]);
    if (!cell)
        return BadCell("fill", *gm);
    const auto index = ParseInt(w.words[3]);
    const GameScript* gs = GameScript::Existing();
    const MovePanel* panel = gs ? gs->m_movePanel.get() : nullptr;
    const int count = panel ? int(panel->m_sprites.size()) : 0;
    if (!index || *index < 0 || *index >= count)
        return Fail("fill: INDEX must be a block index from 0 to " + std::to_string(count - 1));
    if (TouchBusy(*gm))
        return Fail("fill: a touch is still being handled");
    if (gm->m_game.board().IsOccupied({cell->col, cell->row}) ||
        CellAt(*gm, cell->col, cell->row)->m_block)
        return Fail("fill: that cell already holds a block");
    if (!gm->PutBlock({cell->col, cell->row}, *index))
        return Fail("fill: the block could not be built");
    return Ok();
}

Reply HintCommand(DriveSession&, const DriveWords&) {
    const GameManager* gm = Board();
    if (!gm)
        return Fail(kNoBoard);
    const std::optional<HintMove> move = ProposeHint(*gm);
    if (!move)
        return {{"slot", nullptr}};
    return {{"slot", move->slot}, {"col", move->anchor.col}, {"row", move->anchor.row}};
}

Reply StageCommand(DriveSession& s, const DriveWords& w) {
    StageManager* stages = StageManager::Existing();
    if (!Board() || !stages)
        return Fail(kNoBoard);
    const auto n = ParseInt(w.words[2]);
    if (!n)
        return Fail("stage: N must be a stage number from 0");
    const std::string error = stages->StartStage(std::string(w.words[1]), *n, false);
    if (!error.empty())
        return Fail("stage: " + error);
    // The dealt pieces grow into their slots and are judged; then a drop can follow.
    s.RunFrames(30);
    return Ok();
}

namespace {

// The class name of a component without its namespace ("PopupGameOver").
std::string ClassName(const Component& c) {
    // __cxa_demangle returns a buffer from malloc, which the unique_ptr hands to free. If it
    // fails, the raw type name is used instead.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? name.get() : typeid(c).name();
    // Cuts after the last "::", so "lb::PopupGameOver" becomes "PopupGameOver".
    if (const size_t colon = out.rfind("::"); colon != std::string::npos)
        out = out.substr(colon + 2);
    return out;
}

// The popup component on a container's first child, if the container is open.
const Component* OpenPopupIn(const Ref<GameObject>& container) {
    // Containers are judged by their first child alone: an empty or inactive container, or one
    // whose first child is inactive, counts as closed.
    if (!container || !container->activeInHierarchy() || container->transform()->childCount() == 0)
        return nullptr;
    const GameObject* first = container->transform()->GetChild(0)->gameObject();
    if (!first->activeInHierarchy())
        return nullptr;
    // A component is recognised by "Popup" in its class name, so renaming such a class changes
    // what the drive protocol reports.
    for (const auto& c : first->components())
        if (ClassName(*c).find("Popup") != std::string::npos)
            return c.get();
    return nullptr;
}

// The tile shows a block: an active object under its block container.
bool ShowsBlock(const Tile& t) {
    if (!t.m_childParent)
        return false;
    // Tests activeInHierarchy, so a block under a hidden parent does not count as shown.
    for (int i = 0; i < t.m_childParent->childCount(); ++i)
        if (t.m_childParent->GetChild(i)->gameObject()->activeInHierarchy())
            return true;
    return false;
}

}  // namespace

// Collects the popups open now from the game script's containers and from the PopupCommon
// components, then brings m_popups in line with that set. Entries that stay open keep their place:
// with A and B open, A seen closed and later open again gives B, A.
void DriveSession::TrackPopups() {
    std::vector<const Component*> open;
    if (const GameScript* gs = GameScript::Existing()) {
        for (const Ref<GameObject>* c :
             {&gs->m_popupGameOver, &gs->m_popupCombo, &gs->m_popupTutorial, &gs->m_popupReview,
              &gs->m_popupExit, &gs->m_popupStipulation, &gs->m_popupStipulationEU,
              &gs->m_popupWithdrawConsent, &gs->m_popupPause})
            if (const Component* p = OpenPopupIn(*c))
                open.push_back(p);
    }
    for (const PopupCommon* p : m_engine.FindObjectsOfType<PopupCommon>())
        if (p->isActiveAndEnabled())
            open.push_back(p);
    // Forget the closed ones, then add the newly opened ones in a stable order.
    std::erase_if(m_popups, [&](const OpenPopup& o) {
        // The Ref is tested first, so an entry whose popup no longer exists is dropped without
        // searching for it.
        return !o.popup || std::find(open.begin(), open.end(), o.popup.get()) == open.end();
    });
    for (const Component* p : open) {
        // Checked against the growing list, so a popup found through both sources is added once.
        const bool known = std::any_of(m_popups.begin(), m_popups.end(),
                                       [&](const OpenPopup& o) { return o.popup.get() == p; });
        // Ref needs a non-const pointer, hence the cast. The name is stored now, so it can be
        // listed later without asking the component.
        if (!known)
            m_popups.push_back({Ref<Component>(const_cast<Component*>(p)), ClassName(*p)});
    }
}

std::vector<std::string> DriveSession::openPopups() const {
    std::vector<std::string> names;
    // Skips popups destroyed since the last TrackPopups, which would otherwise stay listed until
    // the next call.
    for (const OpenPopup& o : m_popups)
        if (o.popup)
            names.push_back(o.name);
    return names;
}

Reply StateCommand(DriveSession& s, const DriveWords&) {
    s.TrackPopups();
    Reply state;
    state["scene"] = s.engine().scenes().activeScene().name();
    const GameScript* gs = GameScript::Existing();
    state["score"] = gs ? int(gs->m_score) : 0;
    // A puzzle stage raises no best score: the best is the endless game's, as stored.
    const GameManager* shown = Board();
    state["best"] = shown && shown->stage() ? Static::s_userInfo().m_bestScore
                    : gs                    ? int(gs->m_bestScore)
                                            : 0;
    state["combo"] = gs ? int(gs->m_comboCount) : 0;
    state["gameOver"] = gs ? bool(gs->m_isGameOver) : true;
    Reply board = Reply::array();
    Reply drawn = Reply::array();
    Reply slots = Reply::array();
    if (const GameManager* gm = Board()) {
        for (int r = 0; r < Board::kSize; ++r) {
            Reply cells = Reply::array();
            for (int c = 0; c < Board::kSize; ++c) {
                const Board::Cell& cell = gm->m_game.board().at({c, r});
                cells.push_back(cell.isOnBlock ? cell.blockIndex : -1);
            }
            board.push_back(std::move(cells));
        }
        for (const auto& row : gm->m_tiles) {
            Reply cells = Reply::array();
            for (const Tile* t : row)
                cells.push_back(ShowsBlock(*t));
            drawn.push_back(std::move(cells));
        }
        for (const BlockSelector* sel : gm->m_blockSelectors) {
            if (!HasPiece(*sel)) {
                slots.push_back(nullptr);
                continue;
            }
            Reply cells = Reply::array();
            for (const Vec2& p : sel->m_blockParent->m_checkPos)
                cells.push_back({std::lround(p.x), std::lround(p.y)});
            slots.push_back({{"index", int(sel->m_randNum)},
                             {"variant", int(sel->m_blockType)},
                             {"enabled", bool(sel->m_isEnable)},
                             {"cells", std::move(cells)}});
        }
    }
    state["board"] = std::move(board);
    state["drawn"] = std::move(drawn);
    state["slots"] = std::move(slots);
    state["popups"] = s.openPopups();
    const GameManager* playing = Board();
    if (const StageProgress* stage = playing ? playing->stage() : nullptr)
        state["stage"] = {
            {"map", stage->mapName}, {"number", stage->number},           {"moves", stage->moves},
            {"par", stage->par},     {"blocksLeft", stage->BlocksLeft()}, {"won", stage->Won()}};
    else
        state["stage"] = nullptr;
    const MainManager* mm = s.engine().FindObjectOfType<MainManager>();
    state["pause"] = mm && mm->isOn;
    return state;
}

}  // namespace lb::drive
