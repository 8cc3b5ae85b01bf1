#pragma once
// Object: the base of everything that lives in a scene and can be destroyed.

#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace lb {

class GameObject;

/// The base of GameObject and Component: a name, an id and the liveness shared with Refs.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique per process, never reused.
    long long instanceId() const { return m_id; }
    /// True until the object is destroyed.
    bool alive() const { return m_anchor->alive; }
    /// The anchor Refs share; cleared when the object is destroyed.
    const std::shared_ptr<detail::RefAnchor>& anchor() const { return m_anchor; }

    /// Destroys a game object (with its children) or a component: detached and dead at once,
    /// freed at the end of the frame. Null or already destroyed objects are ignored.
    static void Destroy(Object* obj);
    /// Destroys `obj` after `delay` seconds of game time (0 means at once).
    static void Destroy(Object* obj, float delay);

protected:
    /// Called by Destroy; subclasses detach themselves and queue their freeing.
    virtual void DestroyNow() = 0;
    void MarkDead() { m_anchor->alive = false; }

private:
    long long m_id;
    std::shared_ptr<detail::RefAnchor> m_anchor;
};

/// Destroys a game object or component; a free-standing spelling of Object::Destroy.
inline void Destroy(Object* obj) {
    Object::Destroy(obj);
}
inline void Destroy(Object* obj, float delay) {
    Object::Destroy(obj, delay);
}

}  // namespace lb
