#pragma once
// Image: a sprite (or a plain rectangle) drawn in the object's rectangle.

#include <utility>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace lb {

/// Draws a sprite stretched, nine-sliced or horizontally filled over its rectangle; without a
/// sprite it draws a solid rectangle of its colour.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    const SpriteRef& sprite() const { return m_sprite; }
    void SetSprite(SpriteRef s) { m_sprite = std::move(s); }

    Type type() const { return m_type; }
    void SetType(Type t) { m_type = t; }

    /// The filled part, 0 to 1 from the left (used by Type::Filled).
    float fillAmount() const { return m_fillAmount; }
    /// Sets the fill, clamped to 0..1.
    void SetFillAmount(float f) { m_fillAmount = Mathf::Clamp01(f); }

    /// Keep the sprite's aspect ratio inside the rectangle (Simple and Filled).
    bool preserveAspect = false;

    /// The sprite's pixel size, or the rectangle's size without a sprite.
    Vec2 preferredSize() const override;
    /// The rectangle drawn, in local space: the object's rect, shrunk to the sprite's aspect
    /// when `preserveAspect`.
    Rect drawRect() const;
    /// The same for the object's rectangle `r`.
    Rect drawRect(Rect r) const;
    /// Resizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    bool BuildDrawCommand(DrawCommand& cmd, float groupAlpha, const Affine2& world,
                          const Rect& rect) const override;

private:
    SpriteRef m_sprite;
    Type m_type = Type::Simple;
    float m_fillAmount = 1;
};

}  // namespace lb
