/*
 * Enabling and disabling a box adds it to and removes it from the engine's physics world, while
 * its two geometry methods read the object's current transform on each call.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace lb {

BoxCollider2D::~BoxCollider2D() {
    // A zero serial means already unregistered, for instance after the world's own destructor.
    if (m_serial && Engine::Exists())
        Engine::Get().physics().Remove(this);
}

void BoxCollider2D::OnEnable() {
    Engine::Get().physics().Add(this);
}

void BoxCollider2D::OnDisable() {
    Engine::Get().physics().Remove(this);
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    const Affine2 m = transform()->localToWorld();
    // A box squashed to nothing covers no point.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f)
        return false;
    // With size 2x2, offset (1, 0) and an identity transform, (2, 0.5) becomes (1, 0.5), which is
    // on the edge and counts.
    const Vec2 p = m.Inverse().Apply(world) - offset;
    const float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
    constexpr float eps = 1e-4f;  // edges count despite rounding in the inverse
    return std::fabs(p.x) <= hx + eps && std::fabs(p.y) <= hy + eps;
}

std::array<Vec2, 4> BoxCollider2D::WorldCorners() const {
    const Affine2 m = transform()->localToWorld();
    const float hx = size.x / 2, hy = size.y / 2;
    return {m.Apply(offset + Vec2{-hx, -hy}), m.Apply(offset + Vec2{hx, -hy}),
            m.Apply(offset + Vec2{hx, hy}), m.Apply(offset + Vec2{-hx, hy})};
}

}  // namespace lb
