/*
 * Keeps a root canvas's rectangle matched to the screen and tells which draw layer a canvas
 * belongs to. Awake, OnEnable and LateUpdate all go through FitToReference, which leaves nested
 * canvases alone. LateUpdate rebuilds the layouts only after that fit, so they work from the
 * current size.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/render/Viewport.h"
#include "engine/ui/LayoutRebuilder.h"

namespace lb {

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>())
            return false;
    return true;
}

int Canvas::effectiveSortingOrder() const {
    // The walk starts at this canvas's own object, so a canvas that starts a layer gives its own
    // order, and another takes that of the nearest layer starter above.
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->startsLayer())
            return c->sortingOrder;
    return sortingOrder;
}

Vec2 Canvas::ScreenSize(Vec2 reference) {
    if (!Engine::Exists())
        return reference;
    const Device& d = Engine::Get().device();
    return Viewport::Expand(reference, {float(d.screenWidth()), float(d.screenHeight())});
}

void Canvas::FitToReference() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas())
        return;
    // With both anchors on one point the parent's size adds nothing, so the size delta set below
    // is the whole size.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(ScreenSize(referenceResolution));
    // Centred on the world origin even under a moved parent (an overlay ignores it).
    if (!gameObject()->parent())
        rt->SetAnchoredPosition3D({0, 0, 0});
    else if (rt->position().xy() != Vec2{})
        rt->SetPosition({0, 0, rt->position().z});
}

void Canvas::Awake() {
    if (!rectTransform())
        Log::Error("Canvas needs a UI object (with a RectTransform)");
    FitToReference();
}

void Canvas::OnEnable() {
    FitToReference();
}

void Canvas::LateUpdate() {
    if (!isRootCanvas())
        return;
    FitToReference();
    if (RectTransform* rt = rectTransform())
        LayoutRebuilder::ForceRebuild(rt);
}

}  // namespace lb
