#pragma once
// UiElements: the images and labels that scene content is built from.

#include <cstdint>
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace lb {
class Image;
class Text;
class Transform;
}  // namespace lb

namespace lb::content {

/// An image named `name` under `parent`, at `pos` of `size`; not a ray-cast target unless
/// `raycast`.
Image* AddImage(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, SpriteRef sprite,
                Color color = Color::White(), bool raycast = false);
/// A label of `text` in 0xRRGGBB `rgb`, wrapping within `size`; never a ray-cast target.
Text* AddText(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
              const std::string& text, float fontSize, uint32_t rgb,
              FontStyle style = FontStyle::Normal, TextAnchor anchor = TextAnchor::MiddleCenter);

/// A one-line label (no wrapping), bold unless `style` says otherwise; never a ray-cast target.
Text* AddLabel(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
               const std::string& text, float fontSize, uint32_t rgb,
               FontStyle style = FontStyle::Bold, TextAnchor anchor = TextAnchor::MiddleCenter);

}  // namespace lb::content
