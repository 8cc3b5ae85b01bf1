#pragma once
// AutoDestroy: removes its object after a random lifetime.

#include "engine/core/Component.h"

namespace lb {

/// At its first run draws a lifetime from `minTime` to `maxTime` (both included) and destroys
/// its object after that many seconds of game time.
class AutoDestroy : public Component {
public:
    /// Shortest lifetime, seconds.
    float minTime = 0;
    /// Longest lifetime, seconds.
    float maxTime = 1;

    /// Draws the lifetime and arms the timer.
    void Start() override;
};

}  // namespace lb
