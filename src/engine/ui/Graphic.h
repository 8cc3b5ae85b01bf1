#pragma once
// Graphic: the base of every drawn UI element (images, texts): a colour, a material and
// whether pointer ray casts can hit it.

#include <utility>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace lb {

/// A drawn UI element with a tint colour, an optional shared material and a ray-cast switch.
class Graphic : public Component {
public:
    /// The tint (alpha included) before canvas-group alpha is applied.
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    /// Only the alpha of the colour.
    float alpha() const { return m_color.a; }
    void SetAlpha(float a) { m_color.a = a; }

    /// The shared material, or null for the default look.
    const MaterialRef& material() const { return m_material; }
    void SetMaterial(MaterialRef m) { m_material = std::move(m); }

    /// A multiplier that controls set for press feedback, kept apart from the colour so that
    /// animations of the colour and the feedback do not fight. Drawn colour = color * tint.
    Color tint() const { return m_tint; }
    void SetTint(Color c) { m_tint = c; }

    /// When true, pointer ray casts can hit this graphic.
    bool raycastTarget = true;

    /// The size the content wants in layouts (the rect's current size when it has none).
    virtual Vec2 preferredSize() const;

    /// Fills `cmd` (a reused slot: every field is set) with this graphic's drawing, with
    /// `groupAlpha` multiplied into the colour's alpha; `world` and `rect` are the object's
    /// localToWorld() and rect(). False when nothing is to be drawn.
    virtual bool BuildDrawCommand(DrawCommand& cmd, float groupAlpha, const Affine2& world,
                                  const Rect& rect) const;

protected:
    /// Sets the fields every graphic shares (world, rect, colour) and resets the others.
    /// False when the result is fully transparent.
    bool BeginDrawCommand(DrawCommand& cmd, float groupAlpha, DrawCommand::Kind kind,
                          const Affine2& world, const Rect& rect) const;

private:
    Color m_color = Color::White();
    Color m_tint = Color::White();
    MaterialRef m_material;
};

}  // namespace lb
