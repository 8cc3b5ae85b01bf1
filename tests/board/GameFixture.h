#pragma once
// A fixture that builds the real game scene and plays it through pointer input.

#include <gtest/gtest.h>

#include <vector>

#include "content/game/GameLayout.h"
#include "content/game/GameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Viewport.h"
#include "game/board/Block.h"
#include "game/board/BlockParent.h"
#include "game/board/BlockSelector.h"
#include "game/board/GameManager.h"
#include "game/board/GameScript.h"
#include "game/board/MovePanel.h"
#include "game/board/Tile.h"
#include "support/EngineFixture.h"

namespace lb::test {

class GameTest : public EngineTest {
protected:
    GameTest() { LoadGame(); }

    /// Builds the game scene (without starting a game) and runs its first frame.
    void LoadGame() {
        game::RegisterGamePrefabs(m_engine->resources());
        m_engine->scenes().RegisterScene(game::kGameSceneName, game::BuildGameScene);
        m_engine->scenes().LoadScene(game::kGameSceneName);
        Frames(1);
    }
    /// A new engine over the same data folder, with the scene loaded again.
    void Relaunch() {
        Restart();
        LoadGame();
    }

    GameManager& gm() { return *GameManager::Existing(); }
    GameScript& gs() { return *GameScript::Existing(); }
    Tile& tile(int col, int row) { return *gm().m_tiles[size_t(row)][size_t(col)]; }
    BlockSelector& slot(int k) { return *gm().m_blockSelectors[size_t(k)]; }
    MovePanel& holder() { return *gs().m_movePanel; }

    void Frames(int n) { m_engine->StepFrames(n); }
    void Seconds(float s) { m_engine->StepSeconds(s); }

    /// Starts a new game and lets the slots' grow tweens end.
    void StartGame() {
        gm().StartGame();
        Seconds(0.4f);
    }

    Vec2 Screen(Vec2 world) const {
        Viewport v;
        v.screen = {float(m_engine->device().screenWidth()),
                    float(m_engine->device().screenHeight())};
        return v.WorldToScreen(world);
    }
    /// Where slot k and cell (col, row) are on the screen's layout, in world units.
    Vec2 SlotCentre(int k) { return slot(k).transform()->position().xy(); }
    Vec2 CellCentre(int col, int row) { return tile(col, row).transform()->position().xy(); }
    void Press(Vec2 world) {
        m_engine->input().QueuePointerDown(Screen(world));
        Frames(1);
    }
    void Move(Vec2 world) {
        m_engine->input().QueuePointerMove(Screen(world));
        Frames(1);
    }
    void Release() {
        m_engine->input().QueuePointerUp();
        Frames(1);
    }

    /// Puts piece (index, variant) in slot k and judges it.
    void Deal(int k, int index, int variant) {
        BlockSelector& s = slot(k);
        Transform* t = s.transform();
        while (t->childCount() > 0)
            Object::Destroy(t->GetChild(0)->gameObject());
        s.m_randNum = index;
        s.m_blockType = variant;
        s.SetLoadBlock();
        Seconds(0.4f);
    }
    /// Empties slot k.
    void EmptySlot(int k) {
        gm().m_game.EmptySlot(k);
        Transform* t = slot(k).transform();
        while (t->childCount() > 0)
            Object::Destroy(t->GetChild(0)->gameObject());
    }
    /// Fixes a block of `index` on a cell (a cell already taken stays as it is).
    void Fill(int col, int row, int index = 1) { gm().PutBlock({col, row}, index); }
    void FillRow(int row, int skipCol = -1, int index = 1) {
        for (int c = 0; c < 8; ++c)
            if (c != skipCol)
                Fill(c, row, index);
    }

    /// The lifted piece's anchor block, or null.
    Block* HolderAnchor() {
        BlockParent* bp = holder().m_blockParent.get();
        if (!bp)
            return nullptr;
        for (Block* b : bp->m_blocks)
            if (b->m_checkPos == Vec2{0, 0})
                return b;
        return nullptr;
    }

    /// Presses on slot k, holds while the piece lifts, and drags so that the anchor block is
    /// over cell (col, row) (or the world point `target` when given). Leaves the pointer down.
    void LiftAndDragTo(int k, Vec2 targetWorld, Vec2 grabOffset = {0, 0}) {
        const Vec2 grab = SlotCentre(k) + grabOffset;
        Press(grab);
        Move(grab);
        Seconds(0.15f);
        Block* anchor = HolderAnchor();
        ASSERT_NE(anchor, nullptr) << "no piece was lifted";
        const Vec2 delta = targetWorld - anchor->transform()->position().xy();
        Move(grab + delta);
        Frames(3);
    }
    void DragToCell(int k, int col, int row) { LiftAndDragTo(k, CellCentre(col, row)); }
    /// A whole drop: lift, drag, release, and let the frame of the release run.
    /// True when the piece was placed (placing always scores).
    bool Drop(int k, int col, int row) {
        const int before = gs().m_score;
        DragToCell(k, col, row);
        Release();
        return gs().m_score > before;
    }

    std::vector<int> BoardRow(int row) {
        std::vector<int> out;
        for (int c = 0; c < 8; ++c)
            out.push_back(tile(c, row).isOnBlock() ? tile(c, row).blockIndex() : -1);
        return out;
    }
};

}  // namespace lb::test
