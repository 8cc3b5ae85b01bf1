#pragma once
// NativeSlot: the native-ad panel the pause panel and the game-over popup carry: a native
// ad laid out in the game's own card, or the cross-promotion banner in its place.

#include "engine/math/Vec.h"

namespace lb {
class GameObject;
class Transform;
}  // namespace lb

namespace lb::screens {

/// The slot's size in world units, and where the pause panel and the game-over popup put
/// its centre (near the bottom edge, under their cards).
inline constexpr Vec2 kNativeSlotSize{560, 250};
inline constexpr float kNativeSlotY = -400;

/// Adds the slot centred at `pos` under `parent` (a full-screen object), pinned to the bottom
/// edge; it starts on the cross-promotion banner until a native ad is laid out.
GameObject* AddNativeSlot(Transform* parent, Vec2 pos);

}  // namespace lb::screens
