#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace lb {

void PhysicsWorld::Add(BoxCollider2D* c) { m_colliders.push_back(c); }
void PhysicsWorld::Remove(BoxCollider2D* c) {
    m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), c), m_colliders.end());
}
BoxCollider2D* PhysicsWorld::OverlapPoint(Vec2) const { return nullptr; }
void PhysicsWorld::Step() {}

}  // namespace lb
