#pragma once
// DemoScene: a small scene that shows what the renderer draws: sprites, tints, a grey
// material, rotation, scale, a faded canvas group, a fill bar, layered canvases and texts in
// five scripts. The render tests check its picture; the game shows it until it has scenes.

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"

namespace lb {
class Scene;
class SceneManager;
}  // namespace lb

namespace lb::demo {

/// The scene's registered name.
inline constexpr const char* kSceneName = "Demo";

// Where the demo puts things, in world units (origin at the centre, y up).
inline constexpr float kBlockSize = 120;
inline constexpr uint32_t kRuby = 0xF0506E;
inline constexpr uint32_t kSapphire = 0x3D8BFF;
inline constexpr uint32_t kAmethyst = 0xA56BFF;
inline constexpr uint32_t kEmerald = 0x2ED3A0;
inline constexpr uint32_t kAmber = 0xFFB547;
inline constexpr Vec2 kOpaqueBlock{-200, 320};
inline constexpr Vec2 kGreyBlock{0, 320};       // ruby, grey material at 0.5
inline constexpr Vec2 kRotatedBlock{200, 320};  // amethyst, 30 degrees
inline constexpr float kRotation = 30;
inline constexpr Vec2 kScaledBlock{-170, 130};  // sapphire, scale 1.5
inline constexpr float kScale = 1.5f;
inline constexpr Vec2 kFadedBlock{170, 130};  // emerald, in a canvas group at alpha 0.5
inline constexpr float kGroupAlpha = 0.5f;
inline constexpr Vec2 kFillBar{0, -20};
inline constexpr Vec2 kFillBarSize{400, 24};
inline constexpr float kFillAmount = 0.6f;
/// An amber badge on a nested canvas with sorting order 5, under a later-drawn cover panel.
inline constexpr Vec2 kBadge{0, 130};
inline constexpr uint32_t kCover = 0x2B3266;

/// One label of the demo.
struct DemoText {
    const char* name;
    const char* text;
    Vec2 position;
};
inline constexpr Vec2 kTextSize{580, 64};
inline constexpr DemoText kTexts[] = {
    {"Latin", "Place blocks, clear lines!", {0, -110}},
    {"Korean", "블록을 놓고 줄을 지우세요", {0, -190}},
    {"Japanese", "ブロックを置いて列を消そう", {0, -270}},
    {"Chinese", "放置方块，消除整行", {0, -350}},
    {"Thai", "วางบล็อกแล้วเคลียร์แถว", {0, -430}},
};
/// A rich-text label with a <color> run in the best-score gold.
inline constexpr Vec2 kRichText{0, -505};
inline constexpr uint32_t kGold = 0xFFD166;

/// A block of `size` pixels in a family colour: rounded corners, a vertical gradient, a soft
/// highlight over the upper third and a darker rim.
SpriteRef MakeBlockSprite(uint32_t rgb, int size = 128);
/// A vertical gradient, `top` to `bottom`, `height` pixels high.
SpriteRef MakeGradientSprite(uint32_t top, uint32_t bottom, int height = 256);

/// Builds the demo's objects into the scene being built.
void BuildDemoScene(Scene& scene);
/// Registers the scene under kSceneName.
void RegisterDemoScene(SceneManager& scenes);

}  // namespace lb::demo
