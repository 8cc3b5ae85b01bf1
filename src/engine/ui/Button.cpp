/*
 * Taps and direct calls share one path, so both obey the interactable check.
 */
#include "engine/ui/Button.h"

namespace lb {

void Button::Press() {
    if (IsInteractable())
        onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace lb
