#pragma once
// UiElements: the images and labels that scene content is built from.

#include <cstdint>
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace lb {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace lb

namespace lb::content {

/// An image named `name` under `parent`, at `pos` of `size`; not a ray-cast target unless
/// `raycast`.
Image* AddImage(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, SpriteRef sprite,
                Color color = Color::White(), bool raycast = false);
/// A label of `text` in 0xRRGGBB `rgb`, wrapping within `size`; never a ray-cast target. The
/// text is shown in the device's language (its string-table entry, else as written), its font
/// stepping down, to half its size at least, where it does not fit the box.
Text* AddText(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
              const std::string& text, float fontSize, uint32_t rgb,
              FontStyle style = FontStyle::Normal, TextAnchor anchor = TextAnchor::MiddleCenter);

/// A one-line label (no wrapping), bold unless `style` says otherwise; never a ray-cast target.
Text* AddLabel(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
               const std::string& text, float fontSize, uint32_t rgb,
               FontStyle style = FontStyle::Bold, TextAnchor anchor = TextAnchor::MiddleCenter);

/// The reference canvas the content is laid out on; the screen adds width or height to it.
inline constexpr Vec2 kReferenceCanvas{640, 1136};

/// Anchors `go` (placed at the centre of its parent) to the point `anchor` of its parent
/// (fractions: (0, 1) the upper-left corner, (0.5, 0) the bottom edge's middle) without moving
/// it on a parent of `parentReference`: when the parent grows, `go` keeps its distance to that
/// point. Screens pin what belongs at an edge or corner; the rest stays centred.
void Pin(GameObject* go, Vec2 anchor, Vec2 parentReference = kReferenceCanvas);

}  // namespace lb::content
