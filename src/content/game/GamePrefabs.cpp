/*
 * Builds the game's prefabs in code and registers each as a factory that takes the parent to build
 * under. Pieces and bursts are numbered by their place in PieceFamilies, and the same family
 * number picks sprite, colour and path. A piece is assembled from single blocks, which are also
 * registered as a prefab of their own. The burst pictures can be drawn ahead through a separate
 * call, which the scene makes while it is being built.
 */
#include <memory>
#include <string>

#include "content/draw/Sprites.h"
#include "content/game/GameEffects.h"
#include "content/game/GameLayout.h"
#include "content/game/GameScene.h"
#include "content/game/PieceShapes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceRegistry.h"
#include "engine/ui/Image.h"
#include "game/board/Block.h"
#include "game/board/BlockParent.h"
#include "game/board/PrefabManager.h"
#include "game/board/Tile.h"

namespace lb::game {

namespace {

Color ToColor(draw::Paint p) {
    return {p.r, p.g, p.b, p.a};
}

/// A block: a 66-unit image with a Block whose image is that image.
GameObject* MakeBlock(const char* name, Transform* parent, int family, Vec2 offset) {
    // Sprite and m_blockIndex both come from `family`; code that changes one later must change the
    // other, or the block's look and its index disagree.
    GameObject* go = GameObject::CreateUI(name, parent);
    go->rectTransform()->SetSizeDelta({kCellSize, kCellSize});
    auto* image = go->AddComponent<Image>();
    image->SetSprite(draw::MakeBlockSprite(family));
    image->raycastTarget = false;
    auto* block = go->AddComponent<Block>();
    block->m_imageBlock = image;
    block->m_checkPos = offset;
    block->m_blockIndex = family;
    return go;
}

/// A piece: the blocks laid out at the board's pitch around the shape's centre, so that the
/// piece sits centred in its slot and under the finger.
GameObject* MakePiece(int family, int variant, Transform* parent) {
    // Both indices must be in range and the shape must hold at least one cell, since front() is
    // read unchecked.
    const auto& shape = PieceFamilies()[size_t(family)].variants[size_t(variant)];
    Vec2 lo = shape.front(), hi = shape.front();
    for (Vec2 p : shape) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Middle of the bounding box, not the average of the cells. For cells (0,0), (1,0), (2,0) it
    // is (1,0), which puts the blocks at x = -70, 0 and 70.
    const Vec2 centre = (lo + hi) / 2;
    GameObject* root = GameObject::CreateUI(
        "Block" + std::to_string(family) + "_" + std::to_string(variant), parent);
    root->rectTransform()->SetSizeDelta({0, 0});
    root->AddComponent<BlockParent>();
    for (Vec2 p : shape) {
        // The block keeps its raw cell offset `p`, in cells and not centred; only the drawn
        // position below is centred and scaled by the pitch.
        GameObject* b = MakeBlock("Block", root->transform(), family, p);
        b->rectTransform()->SetAnchoredPosition((p - centre) * kCellPitch);
    }
    return root;
}

// Only sets up the burst's inputs; the flash and shards appear when BreakBurst starts, so these
// fields must be filled before then.
GameObject* MakeBreak(int family, Transform* parent) {
    GameObject* go = GameObject::CreateUI("Break" + std::to_string(family), parent);
    go->rectTransform()->SetSizeDelta({kCellSize, kCellSize});
    auto* burst = go->AddComponent<BreakBurst>();
    burst->blockSprite = draw::MakeBlockPreviewSprite(family);
    burst->shardSprite = draw::MakeShardSprite();
    burst->color = ToColor(draw::BlockFamilyColor(family));
    return go;
}

/// The continue animation: a cool glow that swells over the board and fades as the
/// board empties in a ripple.
GameObject* MakeContinue(Transform* parent) {
    GameObject* go = GameObject::CreateUI("Game Continue", parent);
    go->rectTransform()->SetSizeDelta({kBoardPanelSize, kBoardPanelSize});
    auto* image = go->AddComponent<Image>();
    image->SetSprite(draw::MakeBoardPanelSprite());
    image->SetType(Image::Type::Sliced);
    // Starts with alpha 0, so nothing shows until the clip raises it.
    image->SetColor(Color::Hex(0x6EE7FF, 0));
    image->raycastTarget = false;
    auto* animator = go->AddComponent<Animator>();
    // Built at the first call and shared by every later instance, so a change to it would affect
    // all of them.
    static const auto clip = [] {
        auto c = std::make_shared<AnimationClip>("Game Continue", 0.5f);
        c->AddScale("", {{0.0f, Vec3{0.7f, 0.7f, 1}},
                         {0.35f, Vec3{1.04f, 1.04f, 1}},
                         {0.5f, Vec3{1.08f, 1.08f, 1}}});
        c->AddAlpha("", {{0.0f, 0.0f}, {0.2f, 0.55f}, {0.5f, 0.0f}});
        // The empty path is the animated object itself, so the clip switches its own object off at
        // 0.5 s, just as alpha reaches 0.
        c->AddActive("", {{0.0f, true}, {0.5f, false}});
        return c;
    }();
    animator->AddClip(clip);
    return go;
}

}  // namespace

// The returned sprites are dropped; the calls are made for the drawing alone. They must match the
// sprites MakeBreak asks for.
void DrawBurstPictures() {
    for (int family = 0; family < draw::kBlockFamilyCount; ++family)
        draw::MakeBlockPreviewSprite(family);
    draw::MakeShardSprite();
}

void RegisterGamePrefabs(ResourceRegistry& resources) {
    const auto& families = PieceFamilies();
    for (int i = 0; i < int(families.size()); ++i) {
        // `i` and `j` are captured by value because the factory outlives the loop.
        for (int j = 0; j < int(families[size_t(i)].variants.size()); ++j)
            resources.RegisterPrefab(PrefabManager::TemplatePath(i, j),
                                     [i, j](Transform* parent) { return MakePiece(i, j, parent); });
        // GameScene.cpp builds the same path strings for m_breakParticles, so the two must change
        // together.
        resources.RegisterPrefab("Prefab/Effects/Break" + std::to_string(i),
                                 [i](Transform* parent) { return MakeBreak(i, parent); });
    }
    // Comes out as family 0 at offset (0,0), whatever the parent.
    resources.RegisterPrefab("Prefab/Image-BlockP", [](Transform* parent) {
        return MakeBlock("Image-BlockP", parent, 0, {0, 0});
    });
    resources.RegisterPrefab("Prefab/Game Continue", MakeContinue);
}

}  // namespace lb::game
