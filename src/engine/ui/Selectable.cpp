/*
 * Tracks whether the control is held and tints its graphic to match. Pointer events tint at once;
 * LateUpdate tints again so that changes to the public fields or an enclosing canvas group show
 * too.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace lb {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

void Selectable::Awake() {
    if (!targetGraphic)
        targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    m_pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    ApplyTint();
}

void Selectable::LateUpdate() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Cleared here so that the control does not come back looking pressed.
    m_pressed = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (transition != Transition::ColorTint)
        return;
    Graphic* g = targetGraphic.get();
    if (!g)  // the graphic may have been added after the control
        targetGraphic = g = gameObject()->GetComponent<Graphic>();
    if (!g)
        return;
    // The disabled colour needs an active, enabled control that is not interactable.
    if (!IsInteractable() && isActiveAndEnabled())
        g->SetTint(disabledColor);
    else
        g->SetTint(m_pressed ? pressedColor : normalColor);
}

}  // namespace lb
