/*
 * Switches a native-ad panel's touch colliders together, skipping references that are null.
 */
#include "game/services/ads/NativeAdCommon.h"

#include "engine/physics/BoxCollider2D.h"

namespace lb {

void NativeAdCommon::SetTouchEnable(bool enabled) {
    for (const auto& collider : colliders)
        if (collider)
            collider->SetEnabled(enabled);
}

}  // namespace lb
