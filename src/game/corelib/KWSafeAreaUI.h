#pragma once
// KWSafeAreaUI: fits a UI rectangle's anchors to the screen's safe area.

#include "engine/core/Component.h"

namespace lb {

/// When created, moves the rectangle's upper-right anchor (`top`) and lower-left anchor
/// (`bottom`) to the safe area's edges. A safe area starting at y = 0 changes nothing.
class KWSafeAreaUI : public Component {
public:
    /// Fit the upper-right anchor.
    bool top = false;
    /// Fit the lower-left anchor.
    bool bottom = false;

    /// Applies the safe area.
    void Awake() override;
};

}  // namespace lb
