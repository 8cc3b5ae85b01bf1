#include "engine/ui/Toggle.h"

namespace lb {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == m_isOn) {
        ShowState();
        return;
    }
    m_isOn = on;
    ShowState();
    if (notify)
        onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable())
        SetIsOn(!m_isOn);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowState();  // the mark may have been wired after the state was set
}

void Toggle::OnEnable() {
    ShowState();
}

void Toggle::ShowState() {
    Graphic* g = graphic.get();
    if (!g)
        return;
    // Switching the component (not its object) is safe while objects are being activated.
    g->SetEnabled(m_isOn);
}

}  // namespace lb
