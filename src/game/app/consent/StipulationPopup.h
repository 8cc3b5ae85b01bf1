#pragma once
// StipulationPopup: the two-toggle agreement shown to devices set to Korean.

#include "game/app/BackManager.h"

namespace lb {

/// The terms agreement: two toggles and no OK button. The moment both are on, the answer is
/// stored, the main screen's decorations come back and the popup's container closes.
/// It joins the back-key registry without a back button, so the back key does nothing while
/// it waits for the answer.
class StipulationPopup : public BackManager {
public:
    /// The first and the second agreement toggle are on.
    bool isAllow1 = false;
    bool isAllow2 = false;

    /// Bound to the first toggle.
    void OnToggle1(bool isOn);
    /// Bound to the second toggle.
    void OnToggle2(bool isOn);

private:
    /// Clicks, then completes the agreement when both toggles are on.
    void CheckAgreement();
};

}  // namespace lb
