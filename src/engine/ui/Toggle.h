#pragma once
// Toggle: an on/off switch that flips when tapped.

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace lb {

/// A switch: a tap flips `isOn` while interactable; `graphic` (the check mark) is drawn only
/// while on (its enabled switch follows the state).
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return m_isOn; }
    /// Sets the state; with `notify` the change handlers run when the state changes.
    void SetIsOn(bool on, bool notify = true);

    /// Runs with the new state after each change.
    UiEvent<bool> onValueChanged;
    /// Drawn while on, switched off while off.
    Ref<Graphic> graphic;

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ShowState();
    bool m_isOn = false;
};

}  // namespace lb
