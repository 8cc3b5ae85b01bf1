/*
 * Hides the parent object, leaving this object's own active flag alone.
 */
#include "game/app/CommonPopup.h"

#include "engine/core/GameObject.h"

namespace lb {

void CommonPopup::OnClose() {
    if (GameObject* parent = gameObject()->parent())
        parent->SetActive(false);
}

}  // namespace lb
