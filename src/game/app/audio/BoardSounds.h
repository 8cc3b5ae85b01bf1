#pragma once
// BoardSounds: the board's events heard through the effect player.

#include <vector>

#include "engine/core/Component.h"
#include "sdk/core/Notifier.h"

namespace lb {

/// Plays the effects of the board's events: the pick when a piece is lifted, the cancel when
/// it flies back, the break (when lines complete) and the fix when it is placed, the no-place
/// sound at game over and the click of a restart. Subscribes to the game scene's board when
/// created, so that it hears the board's first run too.
class BoardSounds : public Component {
public:
    void Awake() override;

private:
    std::vector<Subscription> m_subscriptions;
};

}  // namespace lb
