#pragma once
// StipulationPopupEU: consent to data use, shown to devices in the EU country list.

#include "engine/core/Ref.h"
#include "game/app/BackManager.h"

namespace lb {

class Button;
class Image;
class Text;

/// One agreement toggle with a state marker and text, and an OK button that responds only
/// while the toggle is on. OK stores the consent (saved at once) and closes the container.
/// It joins the back-key registry without a back button, so the back key does nothing while
/// it waits for the answer.
class StipulationPopupEU : public BackManager {
public:
    /// The agreement toggle is on.
    bool isAllow1 = false;
    /// The OK button (scene).
    Ref<Button> button;
    /// The state marker, green while accepted, grey otherwise (scene).
    Ref<Image> image;
    /// The state text, "ACCEPTED" or "I ACCEPT" (scene).
    Ref<Text> text;

    /// Bound to the toggle: click, then show the new state.
    void OnToggle1(bool isOn);
    /// Bound to the OK button: stores the consent, brings the decorations back, closes.
    void OnOk();
    /// Bound to the privacy-policy link (no click sound).
    void OnOpenUrl();
};

}  // namespace lb
