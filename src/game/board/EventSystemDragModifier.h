#pragma once
// EventSystemDragModifier: sets the UI drag threshold in centimetres.

#include "engine/core/Component.h"

namespace lb {

/// On creation, sets the event system's drag threshold on its object from a distance in cm.
class EventSystemDragModifier : public Component {
public:
    /// The drag threshold in centimetres (scene).
    float dragThresholdCM = 0.5f;
    static constexpr float inchToCm = 2.54f;

    void Awake() override;
};

}  // namespace lb
