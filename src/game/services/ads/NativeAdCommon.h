#pragma once
// NativeAdCommon: the touch areas of a native-ad panel's parts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lb {

class BoxCollider2D;

/// The base of the native-ad panels: the colliders of the ad's parts, switched together.
class NativeAdCommon : public Component {
public:
    /// The touch areas of the ad's parts (scene).
    std::vector<Ref<BoxCollider2D>> colliders;

    /// Switches every collider on or off, in list order (for the screen layout).
    void SetTouchEnable(bool enabled);
};

}  // namespace lb
