/*
 * Keeps a list of enabled colliders and answers two kinds of question from it: which boxes lie
 * under a point, and which pairs overlap. Point queries filter the list and then sort the hits by
 * tree position. Step compares the pairs overlapping now with those of the previous step and turns
 * the difference into exit, enter and stay hooks. Registration serials tie this together: they
 * identify pairs across steps and reveal colliders that left or rejoined while hooks were running.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"

namespace lb {

namespace {

/// Where an object comes in drawing order: its scene's rank, then the sibling indexes from its
/// root down. Greater is drawn later.
std::vector<int> DrawOrder(const GameObject* obj) {
    // Collected from the object up to its root, then the rank, then reversed: child 1 of root 2 in
    // scene 0 pushes 1, 2, 0 and yields {0, 2, 1}. Its parent's {0, 2} is a prefix and compares
    // smaller, so children rank above parents.
    std::vector<int> path;
    for (const GameObject* o = obj; o; o = o->parent())
        path.push_back(o->transform()->GetSiblingIndex());
    // Stays -1 for an object outside the loaded scenes, which places it below those in loaded
    // ones.
    int sceneRank = -1;
    if (const Scene* s = obj->scene(); s && Engine::Exists()) {
        const auto scenes = Engine::Get().scenes().loadedScenes();
        auto it = std::find(scenes.begin(), scenes.end(), s);
        if (it != scenes.end())
            sceneRank = int(it - scenes.begin());
    }
    path.push_back(sceneRank);
    std::reverse(path.begin(), path.end());
    return path;
}

/// The lowest and highest projections of four corners on an axis.
std::pair<float, float> Project(const std::array<Vec2, 4>& corners, Vec2 axis) {
    float lo = corners[0].x * axis.x + corners[0].y * axis.y, hi = lo;
    for (int i = 1; i < 4; ++i) {
        const float d = corners[i].x * axis.x + corners[i].y * axis.y;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    return {lo, hi};
}

// One half of a separating axis test: looks for a gap between p and q along the normals of `box`'s
// edges. Two edges are enough because opposite sides are parallel. False does not yet prove an
// overlap; callers must repeat the test with the other box's edges.
bool SeparatedOnEdgesOf(const std::array<Vec2, 4>& box, const std::array<Vec2, 4>& p,
                        const std::array<Vec2, 4>& q) {
    constexpr float eps = 1e-4f;  // boxes sharing an edge do not overlap
    for (int e = 0; e < 2; ++e) {
        const Vec2 edge = box[size_t(e + 1)] - box[size_t(e)];
        const float len = edge.Magnitude();
        if (len < 1e-9f)
            return true;  // a box with no extent overlaps nothing
        // Dividing by the length keeps projections in world units, so eps means the same distance
        // for boxes of any size.
        const Vec2 axis{-edge.y / len, edge.x / len};
        const auto [plo, phi] = Project(p, axis);
        const auto [qlo, qhi] = Project(q, axis);
        // Ranges [0, 1] and [1, 2] only touch: 1 <= 1 + eps, so they count as separated.
        if (phi <= qlo + eps || qhi <= plo + eps)
            return true;
    }
    return false;
}

// Works on a list of Refs taken beforehand, because a hook may destroy or disable components of
// this object; each one is checked again just before its turn. A std::exception from one hook is
// logged and the remaining components are still called.
template <class F>
void CallHooks(GameObject* obj, F&& hook) {
    std::vector<Ref<Component>> comps;
    for (Component* c : obj->GetComponents<Component>())
        comps.emplace_back(c);
    for (const Ref<Component>& ref : comps) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled())
            continue;
        try {
            hook(c);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Trigger hook failed: ") + ex.what());
        }
    }
}

}  // namespace

PhysicsWorld::~PhysicsWorld() {
    // The zero serial makes a later collider destructor skip its Remove call.
    for (BoxCollider2D* c : m_colliders)
        c->m_serial = 0;
}

void PhysicsWorld::Add(BoxCollider2D* c) {
    if (!c || c->m_serial)
        return;
    // Serials are not reused, so a collider switched off and on between steps forms new keys: its
    // old pairs exit and its current ones enter again.
    c->m_serial = m_nextSerial++;
    m_colliders.push_back(c);
}

void PhysicsWorld::Remove(BoxCollider2D* c) {
    if (!c || !c->m_serial)
        return;
    std::erase(m_colliders, c);
    c->m_serial = 0;
}

bool PhysicsWorld::Overlaps(const BoxCollider2D& a, const BoxCollider2D& b) {
    const auto ca = a.WorldCorners(), cb = b.WorldCorners();
    return !SeparatedOnEdgesOf(ca, ca, cb) && !SeparatedOnEdgesOf(cb, ca, cb);
}

std::vector<BoxCollider2D*> PhysicsWorld::Hits(Vec2 world) const {
    std::vector<BoxCollider2D*> hits;
    for (BoxCollider2D* c : m_colliders)
        if (c->isActiveAndEnabled() && c->OverlapPoint(world))
            hits.push_back(c);
    return hits;
}

std::vector<BoxCollider2D*> PhysicsWorld::OverlapPointAll(Vec2 world) const {
    std::vector<BoxCollider2D*> hits = Hits(world);
    if (hits.size() < 2)
        return hits;
    std::vector<std::pair<std::vector<int>, BoxCollider2D*>> ranked;
    for (BoxCollider2D* c : hits)
        ranked.emplace_back(DrawOrder(c->gameObject()), c);
    // Descending lexicographic order puts the last drawn first. Equal paths, as for two colliders
    // on one object, fall back to the later registration.
    std::sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first)
            return x.first > y.first;
        return x.second->m_serial > y.second->m_serial;
    });
    for (size_t i = 0; i < ranked.size(); ++i)
        hits[i] = ranked[i].second;
    return hits;
}

BoxCollider2D* PhysicsWorld::OverlapPoint(Vec2 world) const {
    const auto hits = OverlapPointAll(world);
    return hits.empty() ? nullptr : hits.front();
}

void PhysicsWorld::Step() {
    if (m_stepping)
        return;  // a hook stepping the world again
    m_stepping = true;

    // Find this step's overlaps on a snapshot; hooks run only after.
    std::map<Key, Contact> now;
    std::vector<BoxCollider2D*> live;
    for (BoxCollider2D* c : m_colliders)
        if (c->isActiveAndEnabled())
            live.push_back(c);
    // Parallel to `live`: corners[i] belongs to live[i], so each box is transformed once rather
    // than once per pair.
    std::vector<std::array<Vec2, 4>> corners;
    corners.reserve(live.size());
    for (BoxCollider2D* c : live)
        corners.push_back(c->WorldCorners());
    for (size_t i = 0; i < live.size(); ++i) {
        for (size_t j = i + 1; j < live.size(); ++j) {
            BoxCollider2D *p = live[i], *q = live[j];
            if (!p->isTrigger && !q->isTrigger)
                continue;
            if (p->gameObject() == q->gameObject())
                continue;
            const auto &cp = corners[i], &cq = corners[j];
            if (SeparatedOnEdgesOf(cp, cp, cq) || SeparatedOnEdgesOf(cq, cp, cq))
                continue;
            // The smaller serial goes first so that a pair has the same key in each step, whatever
            // the list order.
            if (p->m_serial > q->m_serial)
                std::swap(p, q);
            now.emplace(Key{p->m_serial, q->m_serial},
                        Contact{p, q, p->gameObject(), q->gameObject()});
        }
    }

    // Copies, since Deliver may erase from m_contacts. If the last step had {1,2} and {1,3} and
    // this one has {1,3} and {1,4}, then {1,2} exits, {1,4} enters and {1,3} stays.
    std::vector<std::pair<Key, Contact>> exits, enters, stays;
    for (auto& [key, c] : m_contacts)
        if (!now.contains(key))
            exits.emplace_back(key, c);
    for (auto& [key, c] : now)
        (m_contacts.contains(key) ? stays : enters).emplace_back(key, c);
    // Must precede delivery: Deliver erases pairs that never got their enter from this new record,
    // which the next step compares against.
    m_contacts = std::move(now);

    for (auto& [key, c] : exits)
        Deliver(Event::Exit, key, c);
    for (auto& [key, c] : enters)
        Deliver(Event::Enter, key, c);
    for (auto& [key, c] : stays)
        Deliver(Event::Stay, key, c);
    m_stepping = false;
}

void PhysicsWorld::Deliver(Event e, const Key& key, const Contact& c) {
    // A live reference is not enough: a collider that a hook disabled and enabled again has a new
    // serial and no longer belongs to this pair.
    auto registered = [](const Ref<BoxCollider2D>& ref, uint64_t serial) {
        return ref && ref->m_serial == serial;
    };
    if (e != Event::Exit) {
        // A hook earlier in this step destroyed or switched off one side: the pair is not
        // reported; a pair that never entered is forgotten so that no exit follows.
        if (!registered(c.a, key.first) || !registered(c.b, key.second)) {
            if (e == Event::Enter)
                m_contacts.erase(key);
            return;
        }
    }
    // Notifies one object about the other's collider. An object that is gone or inactive hears
    // nothing, not even the exit its own deactivation caused.
    auto side = [&](const Ref<GameObject>& obj, const Ref<BoxCollider2D>& other) {
        GameObject* go = obj.get();
        if (!go || !go->activeInHierarchy())
            return;
        CallHooks(go, [&](Component* comp) {
            // Looked up again for each component, so it becomes null once an earlier hook has
            // destroyed the other collider.
            BoxCollider2D* o = other.get();
            switch (e) {
                case Event::Enter:
                    comp->OnTriggerEnter2D(o);
                    break;
                case Event::Stay:
                    comp->OnTriggerStay2D(o);
                    break;
                case Event::Exit:
                    comp->OnTriggerExit2D(o);
                    break;
            }
        });
    };
    side(c.objA, c.b);
    // A's hooks switched off or destroyed a side: B hears of it at the next step.
    if (e != Event::Exit && (!registered(c.a, key.first) || !registered(c.b, key.second)))
        return;
    side(c.objB, c.a);
}

}  // namespace lb
