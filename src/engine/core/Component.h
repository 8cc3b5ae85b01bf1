#pragma once
// Component: behaviour attached to a GameObject, called by the engine through lifecycle hooks.

#include <string>

#include "engine/core/Object.h"

namespace lb {

class GameObject;
class Transform;
class RectTransform;
class BoxCollider2D;
class Routine;
class RoutineHandle;

/// A behaviour attached to one GameObject. The engine calls its hooks in a fixed order:
/// Awake, OnEnable, Start, then per frame FixedUpdate (each physics step), Update, LateUpdate;
/// OnDisable and OnDestroy at the end of its life; focus, pause and quit events any time.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    /// The object this component is attached to (never null while the component is alive).
    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    /// The object's RectTransform, or null for an object without one.
    RectTransform* rectTransform() const;
    const std::string& name() const;

    /// The component's own switch; hooks other than Awake run only while enabled and active.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs `routine` on this component: it is resumed by the frame loop and stopped when this
    /// component's object is deactivated or destroyed. Returns a handle to stop it by hand.
    RoutineHandle StartCoroutine(Routine routine);
    /// Stops one routine started on this component.
    void StopCoroutine(const RoutineHandle& handle);
    /// Stops every routine started on this component.
    void StopAllCoroutines();

    /// Runs once when the component first becomes active (at once when added to an active
    /// object, else at the object's first activation).
    virtual void Awake() {}
    /// Runs each time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Runs once, before the component's first Update.
    virtual void Start() {}
    /// Runs once per frame while active and enabled.
    virtual void Update() {}
    /// Runs once per physics step (0.02 s of game time) while active and enabled.
    virtual void FixedUpdate() {}
    /// Runs once per frame after the tweens, while active and enabled.
    virtual void LateUpdate() {}
    /// Runs each time the component stops being active and enabled.
    virtual void OnDisable() {}
    /// Runs once when the component or its object is destroyed (only if it was awoken).
    virtual void OnDestroy() {}
    /// Runs when the app gains (true) or loses (false) focus.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    /// Runs when the app is paused (true) or resumed (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// Runs when the app is about to quit.
    virtual void OnApplicationQuit() {}
    /// Runs in the first physics step in which a collider of this object and `other` overlap
    /// (one of them a trigger).
    virtual void OnTriggerEnter2D(BoxCollider2D* /*other*/) {}
    /// Runs in each later physics step while that overlap lasts.
    virtual void OnTriggerStay2D(BoxCollider2D* /*other*/) {}
    /// Runs in the physics step after the overlap ended or a side was switched off or
    /// destroyed (`other` is null when it was destroyed).
    virtual void OnTriggerExit2D(BoxCollider2D* /*other*/) {}

protected:
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Engine;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_onEnableCalled = false;  // OnEnable ran and no OnDisable since
    bool m_started = false;
    bool m_destroyed = false;  // detached; OnDestroy and freeing are queued
};

}  // namespace lb
