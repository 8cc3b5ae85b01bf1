#pragma once
// PauseChecker: asks for a light interstitial when the player returns after 10 s or more.

#include <cstdint>

#include "engine/core/Component.h"
#include "game/app/StartupHooks.h"

namespace lb {

/// Watches the window's focus: records when it was lost and, on return after at least
/// `kAwaySeconds`, requests a light interstitial, unless an interstitial caused the absence.
class PauseChecker : public Component {
public:
    /// The shortest absence that brings an interstitial, in seconds.
    static constexpr int64_t kAwaySeconds = 10;

    /// When focus was lost (game-clock seconds), 0 when nothing is to be counted.
    int64_t m_pauseTime = 0;
    /// The flag, the clock and the advertisement request; the content sets the defaults.
    FocusHooks hooks;

    /// Records or checks the absence.
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace lb
