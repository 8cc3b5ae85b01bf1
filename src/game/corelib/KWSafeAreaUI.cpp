/*
 * Turns the pixel edges of the safe area into anchor fractions of the screen size, once, when the
 * component awakes.
 */
#include "game/corelib/KWSafeAreaUI.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/device/Device.h"
#include "game/corelib/ScreenSafeArea.h"

namespace lb {

void KWSafeAreaUI::Awake() {
    const Rect safe = ScreenSafeArea::GetSafeArea();
    RectTransform* rect = rectTransform();
    if (!rect || safe.y == 0)
        return;
    const Device& d = Engine::Get().device();
    const float w = float(d.screenWidth()), h = float(d.screenHeight());
    // The edges are divided by these sizes below, so a screen without a size leaves the anchors
    // alone.
    if (w <= 0 || h <= 0)
        return;
    if (top)
        rect->SetAnchorMax({(safe.x + safe.width) / w, (safe.y + safe.height) / h});
    if (bottom)
        rect->SetAnchorMin({safe.x / w, safe.y / h});
}

}  // namespace lb
