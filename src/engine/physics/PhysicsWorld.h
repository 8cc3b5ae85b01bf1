#pragma once
// PhysicsWorld: the registered box colliders, point queries and trigger overlaps.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace lb {

class BoxCollider2D;
class GameObject;

/// Keeps the colliders that are enabled on active objects. Point queries rank hits by drawing
/// order: an object drawn later (later in the scene tree, children after their parent, a later
/// scene after an earlier one) is on top; among colliders of one object the one enabled last.
/// Step runs once per physics step after FixedUpdate and sends the trigger notifications.
class PhysicsWorld {
public:
    PhysicsWorld() = default;
    /// Colliders still registered forget the world, so that they outlive it safely.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Registers a collider (BoxCollider2D does this when it becomes active and enabled).
    void Add(BoxCollider2D* c);
    /// Unregisters a collider; its overlaps end at the next Step.
    void Remove(BoxCollider2D* c);
    /// Number of registered colliders.
    int colliderCount() const { return int(m_colliders.size()); }

    /// The topmost registered collider containing the world point, or null.
    BoxCollider2D* OverlapPoint(Vec2 world) const;
    /// Every registered collider containing the world point, topmost first.
    std::vector<BoxCollider2D*> OverlapPointAll(Vec2 world) const;
    /// True when the two boxes share some area (touching edges do not count).
    static bool Overlaps(const BoxCollider2D& a, const BoxCollider2D& b);

    /// Finds the overlapping pairs in which at least one collider is a trigger (colliders of
    /// one object do not pair) and notifies every active, enabled component of both objects:
    /// first OnTriggerExit2D for pairs that stopped overlapping or lost a collider (only the
    /// surviving side hears it; `other` is null when that collider was destroyed), then
    /// OnTriggerEnter2D for new pairs, then OnTriggerStay2D for lasting ones. Hooks may destroy
    /// objects and switch colliders: changes are seen by the next Step.
    void Step();

private:
    struct Contact {
        Ref<BoxCollider2D> a, b;
        Ref<GameObject> objA, objB;
    };
    using Key = std::pair<uint64_t, uint64_t>;  // registration serials, smaller first
    enum class Event { Enter, Stay, Exit };
    void Deliver(Event e, const Key& key, const Contact& c);
    std::vector<BoxCollider2D*> Hits(Vec2 world) const;

    std::vector<BoxCollider2D*> m_colliders;
    std::map<Key, Contact> m_contacts;
    uint64_t m_nextSerial = 1;
    bool m_stepping = false;
};

}  // namespace lb
