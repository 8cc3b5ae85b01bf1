/*
 * Holds the consent choice in the popup until OK: OnToggle1 only changes isAllow1 and the widgets,
 * while OnOk passes the acceptance to MainManager, restores the torches and hides the popup's
 * parent container.
 */
#include "game/app/consent/StipulationPopupEU.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/MainManager.h"
#include "game/app/audio/FxManager.h"
#include "game/corelib/StringTable.h"

namespace lb {

namespace {
Color Rgb255(int r, int g, int b) {
    // Scales channels from 0-255 to 0-1, so 114 becomes about 0.447; without the float casts,
    // integer division would give 0 for anything below 255.
    return Color{float(r) / 255, float(g) / 255, float(b) / 255, 1};
}
}  // namespace

void StipulationPopupEU::OnToggle1(bool isOn) {
    if (FxManager* fx = FxManager::Existing())
        fx->PlayClick();
    isAllow1 = isOn;
    if (image)
        image->SetColor(isOn ? Rgb255(114, 255, 47) : Rgb255(165, 165, 165));
    if (button)
        button->interactable = isOn;
    if (text)
        text->SetText(Tr(isOn ? "ACCEPTED" : "I ACCEPT"));
}

// Does not test isAllow1; the button's interactable flag, set by OnToggle1, is what holds OK back.
void StipulationPopupEU::OnOk() {
    if (FxManager* fx = FxManager::Existing())
        fx->PlayClick();
    if (MainManager* main = MainManager::Existing())
        main->SetIsAcceptedStipulationEU(true);
    if (MainManager* main = MainManager::Instance())
        main->SetTorchesActive(true);
    if (GameObject* container = gameObject()->parent())
        container->SetActive(false);
}

void StipulationPopupEU::OnOpenUrl() {
    if (MainManager* main = MainManager::Existing())
        main->OpenPrivacyPolicy();
}

}  // namespace lb
