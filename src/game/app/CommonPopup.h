#pragma once
// CommonPopup: the minimal closer bound to a close button in the scene.

#include "engine/core/Component.h"

namespace lb {

/// Hides the popup's container without a sound.
class CommonPopup : public Component {
public:
    /// Deactivates the parent object, if any.
    void OnClose();
};

}  // namespace lb
