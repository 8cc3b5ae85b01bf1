#pragma once
// Transform: an object's place in the hierarchy and its local position, rotation and scale.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace lb {

/// Position, rotation (degrees about z) and scale of a GameObject relative to its parent, and
/// the hierarchy operations. Every GameObject has exactly one; UI objects have a RectTransform.
class Transform : public Component {
public:
    Transform() = default;

    /// The parent's transform, or null for a root object.
    Transform* parent() const;
    /// Moves this object under `parent` (null: to the root of its scene), as the last child.
    /// With `worldPositionStays` the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const;
    /// The child at `index` in sibling order, or null when out of range.
    Transform* GetChild(int index) const;
    /// The first direct child with that name, or null.
    Transform* Find(std::string_view name) const;
    /// Destroys every child object; each leaves the hierarchy at once.
    void DestroyChildren();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// True when `other` is this transform or one of its ancestors.
    bool IsChildOf(const Transform* other) const;

    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 p);
    /// World position (z is the sum of the local z values up the hierarchy).
    Vec3 position() const;
    void SetPosition(Vec3 p);

    Vec3 localEulerAngles() const { return m_euler; }
    void SetLocalEulerAngles(Vec3 e) { m_euler = e; }
    /// World rotation about z, in degrees.
    float rotationZ() const;
    void SetRotationZ(float degrees);

    Vec3 localScale() const { return m_scale; }
    void SetLocalScale(Vec3 s) { m_scale = s; }
    /// The world scale along the object's own axes.
    Vec3 lossyScale() const;

    /// Maps this object's local space to world space.
    Affine2 localToWorld() const;
    Affine2 worldToLocal() const { return localToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return worldToLocal().Apply(world); }

    bool isRect() const { return m_isRect; }

protected:
    friend class GameObject;
    friend class RectTransform;

    // The local position of a plain transform; for a rect transform it is derived from the
    // anchored position and the parent's rectangle.
    Vec3 m_localPosition;
    Vec3 m_euler;
    Vec3 m_scale = Vec3::One();

    bool m_isRect = false;
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec3 m_anchoredPosition;
    Vec2 m_sizeDelta{100, 100};
};

}  // namespace lb
