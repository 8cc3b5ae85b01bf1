#pragma once
// Sprites: the game's procedurally drawn pictures, each made once per process and shared.

#include "content/draw/Paint.h"
#include "engine/render/Sprite.h"

namespace lb {
class ResourceRegistry;
}

namespace lb::draw {

/// How many jewel families the blocks come in.
inline constexpr int kBlockFamilyCount = 10;
/// The side of a block sprite in pixels: twice the 66-unit cell.
inline constexpr int kBlockSpritePixels = 132;

/// The base colour of a block family (emerald, topaz, pearl, ruby, amethyst, rose quartz, lime,
/// amber, aquamarine, sapphire); other numbers wrap into that range.
Paint BlockFamilyColor(int family);

/// A jewel block: rounded square, vertical gradient, gloss over the upper third, darker rim,
/// soft glow at the bottom edge.
SpriteRef MakeBlockSprite(int family);
/// Where a dragged piece would land: a translucent body of the family colour inside a bright
/// rim, clearly not a fixed block.
SpriteRef MakeBlockShadowSprite(int family);
/// A fixed block in a line the drop would clear: the family's block, brightened, with a
/// white inner glow.
SpriteRef MakeBlockPreviewSprite(int family);
/// A jewel block in light grey, for an image colour to tint (the map editor's palette).
SpriteRef MakeTintBlockSprite();
/// The family of the jewel in the middle of the title's row (sapphire).
inline constexpr int kTitleJewelFamily = 9;
/// The game's icon, `pixels` square: the title's middle jewel drawn at that size.
SpriteRef MakeAppIconSprite(int pixels);
/// A small white shard (tinted by the image colour) for the break effect.
SpriteRef MakeShardSprite();

/// The board's panel: #1C2146 with a 24-unit radius and a 2-unit rim, nine-sliced at one pixel
/// per unit.
SpriteRef MakeBoardPanelSprite();
/// An empty cell: #232A57 with a 1-unit inner shadow, drawn at 2x the 66-unit cell.
SpriteRef MakeEmptyCellSprite();
/// A hinted cell: a soft white rounded ring with a faint glow inside (tinted by the image
/// colour), drawn at 2x the 66-unit cell.
SpriteRef MakeHintOutlineSprite();
/// The screen background: a vertical night-blue gradient with a faint vignette.
SpriteRef MakeBackgroundSprite();

/// A large pill button (the play button), nine-sliced at one pixel per unit.
SpriteRef MakePillButtonSprite();
/// A round icon button's disc, drawn at 2x a 96-unit button.
SpriteRef MakeRoundButtonSprite();
/// A small gold crown (best score), drawn at 2x a 32 x 24-unit icon.
SpriteRef MakeCrownIconSprite();
/// A pause icon: two rounded bars, drawn at 2x a 32-unit icon.
SpriteRef MakePauseIconSprite();

/// Registers every sprite above as a typed asset (Sprite) under "Sprite/...":
/// "Sprite/Block/N", "Sprite/BlockShadow/N", "Sprite/BlockPreview/N" for N = 0..9,
/// "Sprite/Shard", "Sprite/BoardPanel", "Sprite/EmptyCell", "Sprite/Background",
/// "Sprite/PillButton", "Sprite/RoundButton", "Sprite/Crown", "Sprite/Pause".
void RegisterSpriteAssets(ResourceRegistry& resources);

}  // namespace lb::draw
