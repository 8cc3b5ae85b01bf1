// Registers the drawn sprites with the resource registry.
#include <string>

#include "content/draw/Sprites.h"
#include "engine/resources/ResourceRegistry.h"

namespace lb::draw {

namespace {

// Drops the const from the sprite for the factories below. The result still points at the one
// sprite that every caller of the Make function shares, so a change made through it would show
// everywhere.
std::shared_ptr<Sprite> Shared(SpriteRef s) {
    return std::const_pointer_cast<Sprite>(s);
}

}  // namespace

void RegisterSpriteAssets(ResourceRegistry& resources) {
    for (int i = 0; i < kBlockFamilyCount; ++i) {
        const std::string n = std::to_string(i);
        // The factories capture i by value, as a reference would dangle once the loop is over.
        resources.Register<Sprite>("Sprite/Block/" + n, [i] { return Shared(MakeBlockSprite(i)); });
        resources.Register<Sprite>("Sprite/BlockShadow/" + n,
                                   [i] { return Shared(MakeBlockShadowSprite(i)); });
        resources.Register<Sprite>("Sprite/BlockPreview/" + n,
                                   [i] { return Shared(MakeBlockPreviewSprite(i)); });
    }
    const struct {
        const char* path;
        SpriteRef (*make)();
    } kSingles[] = {
        {"Sprite/Shard", MakeShardSprite},           {"Sprite/BoardPanel", MakeBoardPanelSprite},
        {"Sprite/EmptyCell", MakeEmptyCellSprite},   {"Sprite/Background", MakeBackgroundSprite},
        {"Sprite/PillButton", MakePillButtonSprite}, {"Sprite/RoundButton", MakeRoundButtonSprite},
        {"Sprite/Crown", MakeCrownIconSprite},       {"Sprite/Pause", MakePauseIconSprite},
    };
    // Only the function pointer is copied into the factory: kSingles is a local array and is gone
    // when this function returns.
    for (const auto& s : kSingles)
        resources.Register<Sprite>(s.path, [make = s.make] { return Shared(make()); });
}

}  // namespace lb::draw
