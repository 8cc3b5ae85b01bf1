#pragma once
// Selectable: the shared part of controls the pointer presses (buttons, toggles, fields).

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace lb {

/// A control with an `interactable` switch and optional colour feedback on its target
/// graphic: pressed while held, greyed while not interactable.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };

    /// The control's own switch; see IsInteractable for the full rule.
    bool interactable = true;
    /// The graphic that shows the feedback; the object's first Graphic when unset.
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Own flag on, active and enabled, and every enclosing canvas group interactable.
    bool IsInteractable() const;
    /// True while a press on this control is held.
    bool isPressed() const { return m_pressed; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ApplyTint();
    bool m_pressed = false;
};

}  // namespace lb
