#pragma once
// TweenManager: runs every tween and sequence once per frame.

#include <cstddef>
#include <memory>
#include <vector>

namespace lb {

class Object;
namespace detail {
class TweenCore;
}

/// Owns the running top-level tweens; the frame loop calls Update after the routines.
/// Callbacks may make, kill or destroy anything during Update: tweens made then start in the
/// next frame, and ended tweens are dropped after the pass.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Starts running `core`; its first update counts the time from now.
    void Add(std::shared_ptr<detail::TweenCore> core);
    /// Advances every tween by this frame's time (real time for unscaled ones).
    void Update(float deltaTime, float unscaledDeltaTime);
    /// Drops every tween without callbacks.
    void Clear();
    /// Kills the tweens whose target is `target` (also those nested in sequences); with
    /// `complete` they jump to their end and complete first. Returns how many.
    int KillTweensOf(const Object* target, bool complete = false);
    /// True while a tween on `target` is active.
    bool IsTweening(const Object* target) const;
    /// Active top-level tweens (sequences count once).
    size_t count() const;
    /// Real seconds until a tween changes anything: 0 while one plays (or has not been
    /// updated yet), the nearest end of a start delay otherwise (game seconds at
    /// `timeScale`); infinity when none is active.
    double SecondsUntilDue(float timeScale) const;

private:
    void Sweep();

    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;
    int m_depth = 0;  // nesting of update passes; ended tweens are dropped by the outermost
};

}  // namespace lb
