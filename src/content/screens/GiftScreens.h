#pragma once
// GiftScreens: the gift timer's two places on the screens and the gift popup.

#include "engine/math/Vec.h"
#include "game/corelib/PrefabTemplate.h"

namespace lb {
class GameObject;
class GiftTimer;
class Transform;
}  // namespace lb

namespace lb::screens {

/// The gift popup: one free hint, claimed with its button.
PrefabTemplate GiftPopup();

/// Adds the gift timer as an object of its own under `canvas`, wired to `popupGift`, with its
/// first place at `titlePos` on the title state and its second at `pausePos` on the pause
/// panel's card. Each place shows a countdown until the gift is due, then a gift button whose
/// companion (a hidden button) opens the gift popup.
GiftTimer* AddGiftTimer(Transform* canvas, GameObject* popupGift, Transform* title, Vec2 titlePos,
                        Transform* pauseCard, Vec2 pausePos);

}  // namespace lb::screens
