#include "game/app/AnimatorCallback.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace lb {

void AnimatorCallback::Play(const std::string& clipName, std::function<void()> callback) {
    _animator = gameObject()->GetComponent<Animator>();
    _callback = std::move(callback);
    if (!_animator)
        return;  // the callback never runs
    _animator->Play(clipName, 0, 0);
    float length = 0;  // no clip of that name: the next frame
    for (const auto& c : _animator->runtimeClips())
        if (c && c->name() == clipName) {
            length = c->length();
            break;
        }
    std::erase_if(m_waits, [](const Tween& t) { return !t.IsActive(); });
    Ref<AnimatorCallback> self(this);
    m_waits.push_back(Tweens::DelayedCall(length, [self] {
                          if (self)
                              self->RunLatest();
                      }).SetTarget(this));
}

void AnimatorCallback::RunLatest() {
    // The callback stored by the latest Play, which may be newer than this wait.
    if (auto callback = _callback)
        callback();
}

void AnimatorCallback::Stop() {
    _animator = gameObject()->GetComponent<Animator>();
    for (Tween& wait : m_waits)
        wait.Kill();
    m_waits.clear();
}

void AnimatorCallback::OnDestroy() {
    Stop();
}

}  // namespace lb
