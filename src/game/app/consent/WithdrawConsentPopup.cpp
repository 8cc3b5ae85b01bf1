/*
 * Gives the confirming button a single action, clearing earlier listeners first so that repeated
 * openings do not stack them.
 */
#include "game/app/consent/WithdrawConsentPopup.h"

#include "engine/ui/Button.h"

namespace lb {

void WithdrawConsentPopup::SetButtons(std::function<void()> yes) {
    if (!m_buttonYES)
        return;
    m_buttonYES->onClick.RemoveAllListeners();
    m_buttonYES->onClick.AddListener(std::move(yes));
}

}  // namespace lb
