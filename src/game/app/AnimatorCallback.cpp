#include "game/app/AnimatorCallback.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/routine/RoutineRunner.h"

namespace lb {

void AnimatorCallback::Play(const std::string& clipName, std::function<void()> callback) {
    _animator = gameObject()->GetComponent<Animator>();
    _callback = std::move(callback);
    StartCoroutine(PlayAnimationAsync(clipName));
}

void AnimatorCallback::Stop() {
    _animator = gameObject()->GetComponent<Animator>();
    StopAllCoroutines();
}

Routine AnimatorCallback::PlayAnimationAsync(std::string clipName) {
    if (!_animator)
        co_return;
    _animator->Play(clipName, 0, 0);
    const AnimationClip* clip = nullptr;
    for (const auto& c : _animator->runtimeClips()) {
        if (c && c->name() == clipName) {
            clip = c.get();
            break;
        }
    }
    if (clip)
        co_await WaitForSeconds{clip->length()};
    else
        co_await NextFrame{};
    // The callback stored by the latest Play, which may be newer than this wait.
    if (auto callback = _callback)
        callback();
}

}  // namespace lb
