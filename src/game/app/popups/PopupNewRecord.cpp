/*
 * Plays one shared effect on the animation's cue, or stays silent.
 */
#include "game/app/popups/PopupNewRecord.h"

#include "game/app/audio/FxManager.h"

namespace lb {

void PopupNewRecord::PlaySound() {
    if (FxManager* fx = FxManager::Existing())
        fx->PlayFx(fx->m_impact, 1, 0);
}

}  // namespace lb
