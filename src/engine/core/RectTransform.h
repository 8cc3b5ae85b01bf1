#pragma once
// RectTransform: the transform of UI objects, placed by anchors in the parent's rectangle.

#include "engine/core/Transform.h"

namespace lb {

/// A Transform with a rectangle: anchors (fractions of the parent's rectangle), a pivot
/// (fraction of its own rectangle), the pivot's offset from the anchors (`anchoredPosition`)
/// and the size beyond the anchors' span (`sizeDelta`).
class RectTransform : public Transform {
public:
    RectTransform() { m_isRect = true; }

    Vec2 anchoredPosition() const { return m_anchoredPosition.xy(); }
    void SetAnchoredPosition(Vec2 p) { m_anchoredPosition = {p.x, p.y, m_anchoredPosition.z}; }
    Vec3 anchoredPosition3D() const { return m_anchoredPosition; }
    void SetAnchoredPosition3D(Vec3 p) { m_anchoredPosition = p; }

    Vec2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 s) { m_sizeDelta = s; }
    Vec2 anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vec2 a) { m_anchorMin = a; }
    Vec2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vec2 a) { m_anchorMax = a; }
    /// Sets both anchors to one point.
    void SetAnchors(Vec2 min, Vec2 max) { m_anchorMin = min, m_anchorMax = max; }
    Vec2 pivot() const { return m_pivot; }
    void SetPivot(Vec2 p) { m_pivot = p; }

    /// Lower-left corner's offset from the lower-left anchor.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 v);
    /// Upper-right corner's offset from the upper-right anchor.
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 v);
    /// Stretches to fill the parent: anchors (0,0)-(1,1), offsets 0.
    void Stretch();

    /// The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    /// The rectangle's size.
    Vec2 size() const { return rect().size(); }
    /// The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec2 out[4]) const;
    /// True when the world point lies inside the rectangle (edges included).
    bool ContainsWorldPoint(Vec2 world) const;
};

}  // namespace lb
