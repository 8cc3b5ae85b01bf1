/*
 * Plays the open sound once the base class has started, and closes the popup by deactivating its
 * parent object, not by destroying anything.
 */
#include "game/app/PopupCommon.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/app/audio/FxManager.h"

namespace lb {

void PopupCommon::Start() {
    BackManager::Start();
    PlayPop();
}

void PopupCommon::PlayPop() {
    FxManager* fx = FxManager::Existing();
    if (fx && m_audioClip)
        fx->PlayFx(m_audioClip, 1, 0);
}

void PopupCommon::Close() {
    Close(true);
}

void PopupCommon::Close(bool isSound) {
    if (isSound) {
        if (FxManager* fx = FxManager::Existing())
            fx->PlayClick();
    }
    // A popup without a parent stays as it is, since only the parent is switched off.
    if (GameObject* container = gameObject()->parent())
        container->SetActive(false);
}

}  // namespace lb
