#pragma once
// PhysicsWorld: 2D box colliders, point queries and trigger overlaps.

#include <vector>

#include "engine/math/Vec.h"

namespace lb {

class BoxCollider2D;

/// Keeps the live colliders; Step runs once per physics step after FixedUpdate and sends the
/// trigger enter / stay / exit notifications.
class PhysicsWorld {
public:
    void Add(BoxCollider2D* c);
    void Remove(BoxCollider2D* c);
    /// The topmost enabled collider on an active object containing the world point, or null.
    BoxCollider2D* OverlapPoint(Vec2 world) const;
    /// Detects trigger overlaps and notifies; called by the frame loop per physics step.
    void Step();

private:
    std::vector<BoxCollider2D*> m_colliders;
};

}  // namespace lb
