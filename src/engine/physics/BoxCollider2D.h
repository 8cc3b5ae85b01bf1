#pragma once
// BoxCollider2D: a box-shaped touch area and trigger volume in the object's local space.

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace lb {

/// A box of `size` centred on `offset` in its object's local space; the object's transform
/// places it in the world, so it turns and stretches with the object. It takes part in point
/// queries and trigger overlaps while it is enabled and its object is active.
class BoxCollider2D : public Component {
public:
    /// The box's width and height in local units.
    Vec2 size{1, 1};
    /// The box's centre in local units.
    Vec2 offset{0, 0};
    /// A trigger reports overlaps (OnTriggerEnter2D / Stay2D / Exit2D) with other colliders.
    bool isTrigger = false;

    /// True when the world point lies inside the box (edges included).
    bool OverlapPoint(Vec2 world) const;
    /// The box's corners in world space, counter-clockwise from the lower-left local corner.
    std::array<Vec2, 4> WorldCorners() const;

    /// Registers with the physics world.
    void OnEnable() override;
    /// Leaves the physics world; its overlaps end at the next physics step.
    void OnDisable() override;
    ~BoxCollider2D() override;

private:
    friend class PhysicsWorld;
    uint64_t m_serial = 0;  // set by the world at each registration, 0 while unregistered
};

}  // namespace lb
