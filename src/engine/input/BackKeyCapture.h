#pragma once
// BackKeyCapture: lets a screen drawn over the game (a system dialog, an ad, a share sheet)
// take the back key, as such a screen does on a phone, so the game under it never sees it.

#include <functional>

#include "engine/core/Component.h"

namespace lb {

/// While enabled, back presses go to `onBack` instead of the game; the most recently enabled
/// capture wins. A press is swallowed even when `onBack` is empty.
class BackKeyCapture : public Component {
public:
    std::function<void()> onBack;

    /// Registers with the input system.
    void OnEnable() override;
    /// Unregisters; later back presses reach the capture below, or the game.
    void OnDisable() override;

private:
    int m_id = 0;
};

}  // namespace lb
