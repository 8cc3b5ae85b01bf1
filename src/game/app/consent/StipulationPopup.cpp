#include "game/app/consent/StipulationPopup.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/app/MainManager.h"
#include "game/app/audio/FxManager.h"
#include "game/data/StoredKeys.h"

namespace lb {

void StipulationPopup::OnToggle1(bool isOn) {
    isAllow1 = isOn;
    CheckAgreement();
}

void StipulationPopup::OnToggle2(bool isOn) {
    isAllow2 = isOn;
    CheckAgreement();
}

void StipulationPopup::CheckAgreement() {
    if (FxManager* fx = FxManager::Existing())
        fx->PlayClick();
    if (!isAllow1 || !isAllow2)
        return;
    // Stored without a save: the next explicit save (or the commit at quit) writes it.
    Prefs::SetInt(StoredKeys::StipulationAllowed, 1);
    if (MainManager* main = MainManager::Instance())
        main->SetTorchesActive(true);
    if (GameObject* container = gameObject()->parent())
        container->SetActive(false);
}

}  // namespace lb
