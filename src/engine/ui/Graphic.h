#pragma once
// Graphic: the base of every drawn UI element (images, texts): a colour, a material and
// whether pointer ray casts can hit it.

#include <utility>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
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

    /// When true, pointer ray casts can hit this graphic.
    bool raycastTarget = true;

    /// The size the content wants in layouts (the rect's current size when it has none).
    virtual Vec2 preferredSize() const;

private:
    Color m_color = Color::White();
    MaterialRef m_material;
};

}  // namespace lb
