/*
 * Writes settings into the core that handles share and answers queries from it. On an empty handle
 * setters do nothing, and queries return false, null or zero. The delay and the relative flag are
 * fixed once the tween has started, because they shape how it starts; the other settings are
 * stored at any time.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"

namespace lb {

Tween& Tween::SetDelay(float seconds) {
    if (m_core && !m_core->started)
        m_core->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (m_core)
        m_core->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (m_core) {
        // Any negative count becomes -1 for endless, and 0 becomes a single pass.
        m_core->loops = loops < 0 ? -1 : std::max(1, loops);
        m_core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (m_core && !m_core->started)
        m_core->relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (m_core)
        m_core->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (m_core) {
        m_core->target = Ref<Object>(target);
        // Kept apart from the reference, which also reads as null after the target is destroyed;
        // the flag tells a lost target from none.
        m_core->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (m_core)
        m_core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (m_core)
        m_core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (m_core)
        m_core->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!m_core || m_core->killed)
        return;
    if (complete)
        m_core->ForceComplete();
    else
        m_core->MarkKilled();
}

void Tween::Pause() {
    if (m_core)
        m_core->paused = true;
}

void Tween::Play() {
    if (!m_core || !m_core->paused)
        return;
    m_core->paused = false;
    if (!m_core->seen && Engine::Exists()) {
        // Time spent paused before the first update does not count.
        const TimeState& t = Engine::Get().time();
        // Both clocks are stamped because SetUpdate may still switch between them. A tween made at
        // 10 s and played at 12 s counts from 12 s.
        m_core->createdGame = t.time;
        m_core->createdReal = t.unscaledTime;
    }
}

bool Tween::IsActive() const {
    // The target is checked here too, so a tween whose target is gone reads as inactive even if
    // its core is not marked killed.
    return m_core && m_core->active() && m_core->TargetAlive();
}
bool Tween::IsPlaying() const {
    return IsActive() && !m_core->paused;
}
bool Tween::IsStarted() const {
    return m_core && m_core->started;
}
Object* Tween::target() const {
    return m_core ? m_core->target.get() : nullptr;
}
// For a sequence this is the timeline length so far, which grows while it is being built.
float Tween::duration() const {
    return m_core ? float(m_core->PassDuration()) : 0.0f;
}
float Tween::elapsed() const {
    return m_core ? float(m_core->elapsed) : 0.0f;
}

}  // namespace lb
