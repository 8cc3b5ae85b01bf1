/*
 * Paints two kinds of sprite in code and lays out a fixed scene with them. Registration hands
 * BuildDemoScene to the scene manager, which gets the scene by name; positions and most colours
 * come from the header's constants. Objects are added in drawing order, so a later sibling covers
 * an earlier one, except for the badge, whose own canvas is sorted higher.
 */
#include "content/demo/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/common/SceneBase.h"
#include "content/common/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace lb::demo {

using content::AddImage;
using content::AddText;

namespace {

// Extracts one colour byte as a fraction from 0 to 1. With shift 8, 0xF0506E yields 0x50, which is
// 80 / 255 or about 0.31.
float Channel(uint32_t rgb, int shift) {
    return float((rgb >> shift) & 0xFF) / 255.0f;
}

}  // namespace

// Shades each pixel from its signed distance to a rounded square. Radius and rim scale with the
// size, so the look holds at other resolutions; at 128 pixels they are 23.04 and 4.
SpriteRef MakeBlockSprite(uint32_t rgb, int size) {
    auto sprite = Sprite::Blank("block", size, size);
    const float base[3] = {Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0)};
    const float n = float(size);
    const float radius = 0.18f * n, rim = n / 64 * 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // Distance outside the rounded square (negative inside).
            const float qx = std::max(std::fabs(px - n / 2) - (n / 2 - radius), 0.0f);
            const float qy = std::max(std::fabs(py - n / 2) - (n / 2 - radius), 0.0f);
            // Along a straight side only one offset is non-zero, while in a corner the two give
            // the distance to the corner circle's centre. At size 128, pixel (0, 64) has offsets
            // 22.54 and 0, so d is -0.5.
            const float d = std::hypot(qx, qy) - radius;
            // Spreads the edge over one pixel: d of -0.5 is opaque, 0 is half covered and 0.5 is
            // clear.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float t = py / n;  // 0 at the top
            float c[3];
            for (int i = 0; i < 3; ++i) {
                const float light = base[i] + (1 - base[i]) * 0.25f;
                const float dark = base[i] * 0.8f;
                c[i] = light + (dark - light) * t;
                // Mixes in white, 0.21 of the way at the very top (0.35 * 0.6) and fading to none
                // a third of the way down, so the highlight has no visible lower edge.
                if (t < 0.33f)
                    c[i] += (1 - c[i]) * 0.35f * (1 - t / 0.33f) * 0.6f;
                // Comes last so that it darkens gradient and highlight alike. The test also holds
                // outside the shape, which gives partly covered edge pixels the rim's colour.
                if (d > -rim)
                    c[i] *= 0.75f;  // rim
            }
            // Rows run from the top, four bytes to a pixel: at size 128, pixel (3, 2) starts at
            // byte (2 * 128 + 3) * 4 = 1036.
            uint8_t* p = &sprite->rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = ToPixelByte(c[0]), p[1] = ToPixelByte(c[1]), p[2] = ToPixelByte(c[2]);
            p[3] = ToPixelByte(coverage);
        }
    }
    return sprite;
}

SpriteRef MakeGradientSprite(uint32_t top, uint32_t bottom, int height) {
    auto sprite = Sprite::Blank("gradient", 4, height);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 makes the last row exactly the bottom colour; the maximum avoids
        // a division by zero when the height is 1.
        const float t = float(y) / float(std::max(1, height - 1));
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = &sprite->rgba[(size_t(y) * 4 + size_t(x)) * 4];
            for (int i = 0; i < 3; ++i) {
                const int shift = 16 - 8 * i;
                p[i] = ToPixelByte(Channel(top, shift) +
                                   (Channel(bottom, shift) - Channel(top, shift)) * t);
            }
            p[3] = 255;
        }
    }
    return sprite;
}

void BuildDemoScene(Scene& /*scene*/) {
    Transform* canvas =
        content::AddSceneBase({.background = MakeGradientSprite(0x141833, 0x0B0D1E)}).canvas;

    AddText("Title", canvas, {0, 470}, {600, 90}, "Lustre Blocks", 64, 0xF4F6FF, FontStyle::Bold);

    AddImage("Opaque", canvas, kOpaqueBlock, {kBlockSize, kBlockSize}, MakeBlockSprite(kRuby));
    // The block has the same ruby sprite as "Opaque", so the two differ only by this material.
    auto grey = std::make_shared<Material>("Grey");
    grey->SetFloat("_GrayscaleAmount", 0.5f);
    AddImage("Grey", canvas, kGreyBlock, {kBlockSize, kBlockSize}, MakeBlockSprite(kRuby))
        ->SetMaterial(grey);
    AddImage("Rotated", canvas, kRotatedBlock, {kBlockSize, kBlockSize}, MakeBlockSprite(kAmethyst))
        ->transform()
        ->SetLocalEulerAngles({0, 0, kRotation});
    AddImage("Scaled", canvas, kScaledBlock, {kBlockSize, kBlockSize}, MakeBlockSprite(kSapphire))
        ->transform()
        ->SetLocalScale({kScale, kScale, 1});

    GameObject* group = GameObject::CreateUI("Faded", canvas);
    group->rectTransform()->SetAnchoredPosition(kFadedBlock);
    // The alpha is set on the parent while the block keeps full opacity, so any fading seen comes
    // from the group.
    group->AddComponent<CanvasGroup>()->SetAlpha(kGroupAlpha);
    AddImage("FadedBlock", group->transform(), {0, 0}, {kBlockSize, kBlockSize},
             MakeBlockSprite(kEmerald));

    // The badge sits on its own canvas with a higher sorting order: it draws above the cover
    // panel that comes after it in the tree.
    GameObject* badgeCanvas = GameObject::CreateUI("BadgeCanvas", canvas);
    auto* bc = badgeCanvas->AddComponent<Canvas>();
    bc->overrideSorting = true;
    bc->sortingOrder = 5;
    // Makes the nested canvas match its parent, so that kBadge means the same point for the badge
    // and for the cover.
    badgeCanvas->rectTransform()->Stretch();
    AddImage("Badge", badgeCanvas->transform(), kBadge, {60, 60}, nullptr, Color::Hex(kAmber));
    // Larger than the badge and centred on the same point, it would hide the badge entirely if the
    // sorting order were ignored.
    AddImage("Cover", canvas, kBadge, {100, 100}, nullptr, Color::Hex(kCover));

    AddImage("FillBack", canvas, kFillBar, kFillBarSize, nullptr, Color::Hex(0x232A57));
    // Shares the track's rectangle and is added after it, so the unfilled 0.4 shows the track
    // beneath.
    Image* fill = AddImage("Fill", canvas, kFillBar, kFillBarSize, nullptr, Color::Hex(0x6EE7FF));
    fill->SetType(Image::Type::Filled);
    fill->SetFillAmount(kFillAmount);

    for (const DemoText& t : kTexts)
        AddText(t.name, canvas, t.position, kTextSize, t.text, 40, 0xF4F6FF);
    // The tags override the label's own size of 34 and its colour for their runs only.
    AddText("Rich", canvas, kRichText, kTextSize,
            "<color=#FFD166>Best</color> <size=44>12,480</size>", 34, 0x9AA3D9, FontStyle::Bold);
}

void RegisterDemoScene(SceneManager& scenes) {
    scenes.RegisterScene(kSceneName, BuildDemoScene);
}

}  // namespace lb::demo
