#pragma once
// OverlayKit: the building blocks of the stand-ins' own screens (ads, sign-in, leaderboard):
// a top canvas in the persistent scene, rounded panels, labels and pill buttons.

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace lb {

class Button;
class GameObject;
class Text;
class Transform;

namespace overlay {

/// The stand-ins' palette: night blues with light text and a gold accent.
struct Palette {
    static constexpr Color Backdrop() { return Color::Hex(0x0B0D1E, 0.94f); }
    static constexpr Color Panel() { return Color::Hex(0x1C2146); }
    static constexpr Color Rim() { return Color::Hex(0x2B3266); }
    static constexpr Color Row() { return Color::Hex(0x232A57); }
    static constexpr Color Title() { return Color::Hex(0xF4F6FF); }
    static constexpr Color Label() { return Color::Hex(0x9AA3D9); }
    static constexpr Color Gold() { return Color::Hex(0xFFD166); }
    static constexpr Color Cyan() { return Color::Hex(0x6EE7FF); }
    static constexpr Color Ink() { return Color::Hex(0x141833); }
};

/// Sorting orders: banners under interstitials, the game-services screens above both.
inline constexpr int kBannerOrder = 900;
inline constexpr int kInterstitialOrder = 1000;
inline constexpr int kServicesOrder = 1100;

/// A white rounded square of `radius` pixels, nine-sliced, to be tinted by an Image.
SpriteRef RoundedSprite(int radius);
/// A canvas with a ray caster drawn at `sortingOrder`, under `parent` (the Sdk's object, so
/// that it lives as long as the stand-ins) or, without one, a root kept across scene loads.
GameObject* CreateCanvas(std::string name, int sortingOrder, Transform* parent);
/// A panel of `size` centred at `pos` in its parent (rounded with `radius` > 0).
GameObject* Panel(Transform* parent, std::string name, Color color, Vec2 size, Vec2 pos,
                  int radius = 24);
/// A panel with a 2-unit rim of the palette's rim colour around it.
GameObject* FramedPanel(Transform* parent, std::string name, Color fill, Vec2 size, Vec2 pos,
                        int radius = 24);
/// A full-size backdrop that catches every tap under the overlay.
GameObject* Backdrop(Transform* parent, Color color);
/// A text box of `size` centred at `pos`.
Text* Label(Transform* parent, std::string name, std::string_view text, float fontSize, Color color,
            Vec2 size, Vec2 pos, bool bold = false, TextAnchor align = TextAnchor::MiddleCenter);
/// `text` as far as it fits one line of `width` at `fontSize`, ended with "…" where it is cut.
std::string OneLine(std::string_view text, float fontSize, bool bold, float width);
/// A rounded button with a centred caption; `onClick` runs when it is tapped.
Button* PillButton(Transform* parent, std::string name, std::string_view caption, Color fill,
                   Color textColor, Vec2 size, Vec2 pos, std::function<void()> onClick);

}  // namespace overlay
}  // namespace lb
