/*
 * Switches a component's hooks on and off, and takes it out of its object when it is destroyed.
 * The flag m_onEnableCalled, shared with GameObject, pairs each OnDisable with an earlier
 * OnEnable. Routines are passed to the engine's runner with this component as their owner. A
 * destroyed component goes to the engine, which runs OnDestroy and frees it later.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineRunner.h"

namespace lb {

Component::~Component() = default;

Transform* Component::transform() const {
    return m_gameObject->transform();
}
RectTransform* Component::rectTransform() const {
    return m_gameObject->rectTransform();
}
const std::string& Component::name() const {
    return m_gameObject->name();
}

bool Component::isActiveAndEnabled() const {
    return !m_destroyed && m_enabled && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Before Awake or on an inactive object only the flag changes; GameObject reads it when it
    // activates the component.
    if (m_destroyed || !m_awoken || !m_gameObject->activeInHierarchy())
        return;
    if (enabled && !m_onEnableCalled) {
        // Set before the hook, so that an OnEnable that calls SetEnabled(false) gets its OnDisable
        // at once.
        m_onEnableCalled = true;
        OnEnable();
    } else if (!enabled && m_onEnableCalled) {
        m_onEnableCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::Get().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    Engine::Get().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    Engine::Get().routines().StopOwner(this);
}

void Component::DestroyNow() {
    if (m_gameObject->m_transform == this) {
        Log::Warning("A Transform cannot be destroyed on its own");
        return;
    }
    if (m_onEnableCalled) {
        m_onEnableCalled = false;
        OnDisable();
    }
    if (!alive())
        return;  // OnDisable destroyed it already
    StopAllCoroutines();
    MarkDead();
    m_destroyed = true;
    auto& list = m_gameObject->m_components;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
    if (it != list.end()) {
        // Moved out first, because erasing a slot that still owned the component would free it
        // while this method runs.
        std::unique_ptr<Object> owned = std::move(*it);
        list.erase(it);
        Engine::Get().Bury(std::move(owned));
    }
}

}  // namespace lb
