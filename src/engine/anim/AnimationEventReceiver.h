#pragma once
// AnimationEventReceiver: a component side that hears an animator's named events.

#include <string>

namespace lb {

/// Mixed into a component on an animator's object to receive the named events of the clips it
/// plays that have no handler registered on the animator.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    /// Runs when the play head reaches a named event.
    virtual void OnAnimationEvent(const std::string& name, const std::string& parameter) = 0;
};

}  // namespace lb
