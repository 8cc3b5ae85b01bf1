#pragma once
// AnimatorCallback: plays a named clip and calls back once the clip's length has passed.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace lb {

class Animator;

/// Plays a state of the Animator on its object and runs the latest callback after the clip's
/// length in game time (the next frame when no clip has that name). Without an Animator the
/// callback never runs. The wait is a timer of its own, not a routine of this object, so a
/// clip that turns its own object off at its end still calls back, once.
class AnimatorCallback : public Component {
public:
    /// Plays `clipName` from its start and runs `callback` after its length.
    void Play(const std::string& clipName, std::function<void()> callback);
    /// Stops every wait started by Play; their callbacks do not run. The animation goes on.
    void Stop();

    /// Ends the waits with the component: a destroyed object calls nothing back.
    void OnDestroy() override;

private:
    void RunLatest();

    Ref<Animator> _animator;
    std::function<void()> _callback;
    std::vector<Tween> m_waits;  // one per Play not yet ended or stopped
};

}  // namespace lb
