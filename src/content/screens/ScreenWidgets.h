#pragma once
// ScreenWidgets: the building blocks the screens and popups are made of.

#include <functional>
#include <string>
#include "content/common/UiElements.h"

#include "content/screens/ScreenSprites.h"
#include "engine/math/Vec.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace lb {
class Button;
class GameObject;
class Image;
class Text;
class Toggle;
class Transform;
}  // namespace lb

namespace lb::screens {

inline constexpr uint32_t kInk = 0xF4F6FF;
inline constexpr uint32_t kLabel = 0x9AA3D9;
inline constexpr uint32_t kGold = 0xFFD166;
inline constexpr uint32_t kCyan = 0x6EE7FF;
inline constexpr uint32_t kRuby = 0xF0506E;
/// Sorting orders of the screens' layers: the title and pause panel above the board, the
/// popups (10, the board's) above those.
inline constexpr int kTitleLayer = 7;
inline constexpr int kPauseLayer = 8;
inline constexpr int kPopupLayer = 10;

using content::AddImage;
using content::AddLabel;
/// A pill button with a label; `primary` gives the green play pill, else the quiet one.
Button* AddPillButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
                      const std::string& label, bool primary, std::function<void()> onClick);
/// A round icon button of `diameter` with an optional caption under it.
Button* AddIconButton(const std::string& name, Transform* parent, Vec2 pos, float diameter,
                      Icon icon, std::function<void()> onClick, const std::string& caption = "");
/// A round icon switch: on shows a red slash over the icon (the sound is off).
Toggle* AddMuteToggle(const std::string& name, Transform* parent, Vec2 pos, float diameter,
                      Icon icon, const std::string& caption);
/// A full-screen dim layer that takes every press.
GameObject* AddBackdrop(Transform* parent, float alpha = 0.72f);
/// A popup's root named `name`: stretched over its container, with the dim backdrop.
GameObject* PopupRoot(const char* name, Transform* parent);
/// A popup card of `size` centred at `pos` with its own canvas group; with `popIn` it
/// bounces in at each showing.
GameObject* AddCard(Transform* parent, Vec2 pos, Vec2 size, bool popIn = true);
/// Draws `go` as a layer of its own at `order`.
void AddLayer(GameObject* go, int order);
/// The click sound, when an effect player exists.
void PlayClick();

}  // namespace lb::screens
