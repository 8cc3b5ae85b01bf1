#pragma once
// PopupNewRecord: the sound hook of the new-record celebration.

#include "engine/core/Component.h"

namespace lb {

/// Called from the celebration animation.
class PopupNewRecord : public Component {
public:
    /// Plays the impact sound when an FxManager exists.
    void PlaySound();
};

}  // namespace lb
