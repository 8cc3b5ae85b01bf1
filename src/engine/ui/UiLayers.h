#pragma once
// UiLayers: the loaded scenes' UI in drawing order, shared by drawing and pointer ray casts.

#include <vector>

#include "engine/core/ExactCast.h"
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
/// Where an object sits: its local-to-world map and, for a UI object, its rectangle.
struct UiPlacement {
    Affine2 world;
    Rect rect;
    bool hasRect = false;
};

/// The placement of `t` from its parent's (the same arithmetic as Transform and
/// RectTransform, done once per object instead of once per ancestor).
UiPlacement PlaceChild(const Transform& t, const UiPlacement& parent);
/// The placement of `t` computed from scratch.
UiPlacement PlaceFromScratch(const Transform& t);

template <class F>
void WalkUiObject(GameObject* o, const UiPlacement& parentPlace, float alpha, bool blocks,
                  GraphicRaycaster* rc, bool isRoot, F& visit) {
    if (!o->activeInHierarchy())
        return;
    const auto& comps = o->components();
    // The Transform is always first; skip it. Groups and ray casters apply to the graphics of
    // their own object too, so graphics are gathered first (a graphic is the common case and
    // is tested first: casts are the cost of this walk).
    Graphic* graphics[4];
    size_t graphicCount = 0;
    bool moreGraphics = false;
    for (size_t i = 1; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->alive())
            continue;
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            if (graphicCount < 4)
                graphics[graphicCount++] = g;
            else
                moreGraphics = true;
        } else if (auto* canvas = ExactCast<Canvas>(c)) {
            if (!canvas->enabled() || (!isRoot && canvas->overrideSorting))
                return;
        } else if (auto* group = ExactCast<CanvasGroup>(c)) {
            if (group->enabled()) {
                alpha *= group->alpha();
                blocks = blocks && group->blocksRaycasts;
            }
        } else if (auto* caster = ExactCast<GraphicRaycaster>(c)) {
            rc = caster;
        }
    }
    const UiPlacement place =
        isRoot ? PlaceFromScratch(*o->transform()) : PlaceChild(*o->transform(), parentPlace);
    if (place.hasRect) {
        for (size_t i = 0; i < graphicCount; ++i)
            if (graphics[i]->enabled())
                visit(*graphics[i], alpha, blocks, rc, place.world, place.rect);
        if (moreGraphics) {  // rare: more than four graphics on one object
            size_t seen = 0;
            for (size_t i = 1; i < comps.size(); ++i) {
                auto* g = dynamic_cast<Graphic*>(comps[i].get());
                if (g && g->alive() && ++seen > 4 && g->enabled())
                    visit(*g, alpha, blocks, rc, place.world, place.rect);
            }
        }
    }
    for (const auto& child : o->children())
        WalkUiObject(child.get(), place, alpha, blocks, rc, false, visit);
}
}  // namespace detail

/// Calls `visit(Graphic&, float alpha, bool blocksRaycasts, GraphicRaycaster*, const Affine2&
/// world, const Rect& rect)` for every enabled graphic of the layer on an active UI object,
/// back to front; `world` and `rect` are the object's localToWorld() and rect().
template <class F>
void ForEachLayerGraphic(const UiLayer& layer, F&& visit) {
    detail::WalkUiObject(layer.root, detail::UiPlacement{}, layer.alpha, layer.blocksRaycasts,
                         layer.raycaster, true, visit);
}

}  // namespace lb
