#pragma once
// UiLayers: the loaded scenes' UI in drawing order, shared by drawing and pointer ray casts.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

namespace lb {

class Engine;

/// One draw layer: a root canvas, or a nested canvas that overrides sorting, with what its
/// ancestors contribute.
struct UiLayer {
    GameObject* root = nullptr;
    int sortingOrder = 0;
    /// The reference size of the root canvas above (or at) the layer.
    Vec2 reference{640, 1136};
    /// Canvas-group alpha and ray-cast blocking inherited from above the layer's root.
    float alpha = 1;
    bool blocksRaycasts = true;
    /// The ray caster inherited from above the layer's root (may be null).
    GraphicRaycaster* raycaster = nullptr;
};

/// Fills `out` with the layers of the loaded scenes, back to front: by sorting order, ties in
/// the order met (active scene before the persistent one, roots and children in sibling order,
/// a canvas before the layers nested in it).
void CollectUiLayers(Engine& engine, std::vector<UiLayer>& out);

namespace detail {
template <class F>
void WalkUiObject(GameObject* o, float alpha, bool blocks, GraphicRaycaster* rc, bool isRoot,
                  F& visit) {
    if (!o->activeInHierarchy())
        return;
    const auto& comps = o->components();
    // The Transform is always first; skip it. Groups and ray casters apply before graphics.
    for (size_t i = 1; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->alive())
            continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            if (!canvas->enabled() || (!isRoot && canvas->overrideSorting))
                return;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            if (group->enabled()) {
                alpha *= group->alpha();
                blocks = blocks && group->blocksRaycasts;
            }
        } else if (auto* caster = dynamic_cast<GraphicRaycaster*>(c)) {
            rc = caster;
        }
    }
    for (size_t i = 1; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->alive() || !c->enabled())
            continue;
        if (auto* g = dynamic_cast<Graphic*>(c))
            visit(*g, alpha, blocks, rc);
    }
    for (const auto& child : o->children())
        WalkUiObject(child.get(), alpha, blocks, rc, false, visit);
}
}  // namespace detail

/// Calls `visit(Graphic&, float alpha, bool blocksRaycasts, GraphicRaycaster*)` for every
/// enabled graphic of the layer on an active object, back to front.
template <class F>
void ForEachLayerGraphic(const UiLayer& layer, F&& visit) {
    detail::WalkUiObject(layer.root, layer.alpha, layer.blocksRaycasts, layer.raycaster, true,
                         visit);
}

}  // namespace lb
