#pragma once
// TweenManager: runs every tween and sequence once per frame.

namespace lb {

/// Owns the running tweens; the frame loop calls Update after the routines.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    /// Advances every tween by this frame's time.
    void Update(float deltaTime, float unscaledDeltaTime);
    /// Drops every tween without callbacks.
    void Clear();
};

}  // namespace lb
