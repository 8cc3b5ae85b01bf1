/*
 * Gives every object a process-wide id and a liveness flag shared with its Refs, and routes the
 * destruction of live objects to DestroyNow or, when delayed, to the engine.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Engine.h"

namespace lb {

namespace {
std::atomic<long long> g_nextId{1};
}

Object::Object() : m_id(g_nextId++), m_anchor(std::make_shared<detail::RefAnchor>()) {}

// Covers objects freed without going through Destroy: Refs that outlive them still read null.
Object::~Object() {
    m_anchor->alive = false;
}

void Object::Destroy(Object* obj) {
    if (!obj || !obj->alive())
        return;
    obj->DestroyNow();
}

void Object::Destroy(Object* obj, float delay) {
    if (!obj || !obj->alive())
        return;
    if (delay <= 0) {
        obj->DestroyNow();
        return;
    }
    Engine::Get().DestroyLater(obj, delay);
}

}  // namespace lb
