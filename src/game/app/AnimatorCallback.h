#pragma once
// AnimatorCallback: plays a named clip and calls back once the clip's length has passed.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace lb {

class Animator;

/// Plays a state of the Animator on its object and runs the latest callback after the clip's
/// length in game time (the next frame when no clip has that name). Without an Animator the
/// callback never runs.
class AnimatorCallback : public Component {
public:
    /// Plays `clipName` from its start and runs `callback` after its length.
    void Play(const std::string& clipName, std::function<void()> callback);
    /// Stops every wait started by Play; their callbacks do not run. The animation goes on.
    void Stop();

private:
    Routine PlayAnimationAsync(std::string clipName);

    Ref<Animator> _animator;
    std::function<void()> _callback;
};

}  // namespace lb
