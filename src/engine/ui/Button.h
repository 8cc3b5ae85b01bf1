#pragma once
// Button: a control that runs its click handlers when tapped.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace lb {

/// Runs `onClick` when a press on it is released over it without a drag, while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    /// The click handlers; Invoke runs them as a tap would.
    UiEvent<> onClick;

    /// Runs the handlers if the button is interactable (what a tap does).
    void Press();
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace lb
