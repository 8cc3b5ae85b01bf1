/*
 * Turns a drag distance in centimetres into whole pixels by the screen's density: 0.5 cm at 300
 * dpi is 59.05, cut to 59.
 */
#include "game/board/EventSystemDragModifier.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/EventSystem.h"

namespace lb {

void EventSystemDragModifier::Awake() {
    auto* eventSystem = gameObject()->GetComponent<EventSystem>();
    if (!eventSystem)
        return;
    eventSystem->pixelDragThreshold =
        int(dragThresholdCM * Engine::Get().device().dpi() / inchToCm);
}

}  // namespace lb
