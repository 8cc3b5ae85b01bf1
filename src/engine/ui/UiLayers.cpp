/*
 * Finds the canvases that start a draw layer, puts them in drawing order and works out where UI
 * objects sit. A depth-first walk from the scene roots adds the layers, each with the alpha,
 * ray-cast blocking and ray caster its ancestors contribute. ForEachLayerGraphic later walks a
 * layer, placing its root from scratch and the objects below from their parent's placement.
 */
#include "engine/ui/UiLayers.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace lb {

namespace {

// What the ancestors of `o` (not `o` itself) contribute to a layer starting at `o`.
void Inherit(const GameObject* o, UiLayer& layer) {
    bool casterFound = false;
    // Climbing from the nearest parent makes the closest ray caster win. Alphas multiply, so two
    // groups at 0.5 give 0.25, and a single enabled group that does not block turns blocking off
    // for the layer.
    for (const GameObject* p = o->parent(); p; p = p->parent()) {
        for (const auto& c : p->components()) {
            if (!c->alive())
                continue;
            if (auto* g = ExactCast<CanvasGroup>(c.get()); g && g->enabled()) {
                layer.alpha *= g->alpha();
                layer.blocksRaycasts = layer.blocksRaycasts && g->blocksRaycasts;
            } else if (auto* r = ExactCast<GraphicRaycaster>(c.get()); r && !casterFound) {
                layer.raycaster = r;
                casterFound = true;
            } else if (auto* cv = ExactCast<Canvas>(c.get())) {
                layer.reference = cv->referenceResolution;
            }
        }
    }
}

void Discover(GameObject* o, bool insideCanvas, Vec2 reference, std::vector<UiLayer>& out) {
    if (!o->activeInHierarchy())
        return;
    // The Transform is always first and never a canvas.
    Canvas* canvas = nullptr;
    const auto& comps = o->components();
    for (size_t i = 1; i < comps.size() && !canvas; ++i)
        if (comps[i]->alive())
            canvas = ExactCast<Canvas>(comps[i].get());
    if (canvas) {
        // A disabled canvas hides its whole subtree, including nested canvases that override
        // sorting.
        if (!canvas->enabled())
            return;
        // A nested canvas without overrideSorting adds no layer; its graphics are visited as part
        // of the enclosing one.
        if (!insideCanvas || canvas->overrideSorting) {
            UiLayer layer;
            layer.root = o;
            layer.sortingOrder = canvas->sortingOrder;
            Inherit(o, layer);
            layer.reference = insideCanvas ? reference : canvas->referenceResolution;
            out.push_back(layer);
        }
        if (!insideCanvas)
            reference = canvas->referenceResolution;
        insideCanvas = true;
    }
    for (const auto& child : o->children())
        Discover(child.get(), insideCanvas, reference, out);
}

}  // namespace

namespace detail {

UiPlacement PlaceChild(const Transform& t, const UiPlacement& parent) {
    UiPlacement out;
    Vec2 local;
    if (t.isRect()) {
        const auto& rt = static_cast<const RectTransform&>(t);
        const Vec2 amin = rt.anchorMin(), amax = rt.anchorMax(), pivot = rt.pivot();
        const Vec2 parentSize = parent.hasRect ? parent.rect.size() : Vec2{};
        // Anchors take a share of the parent's size and sizeDelta adds to it: a parent 200 wide,
        // anchors 0 to 1 and a delta of -20 give 180. Without a parent rectangle the size is
        // sizeDelta alone.
        const float w = parentSize.x * (amax.x - amin.x) + rt.sizeDelta().x;
        const float h = parentSize.y * (amax.y - amin.y) + rt.sizeDelta().y;
        // The origin of local space is the pivot, so a width of 180 with pivot 0.5 starts at x =
        // -90.
        out.rect = {-pivot.x * w, -pivot.y * h, w, h};
        out.hasRect = true;
        Vec2 ref;
        if (parent.hasRect) {
            // The reference point lies between the anchors at the pivot's fraction; anchors 0.2
            // and 0.6 with pivot 0.5 give 0.4 of the parent's width.
            const Vec2 a{amin.x + (amax.x - amin.x) * pivot.x,
                         amin.y + (amax.y - amin.y) * pivot.y};
            ref = {parent.rect.x + parent.rect.width * a.x,
                   parent.rect.y + parent.rect.height * a.y};
        }
        local = ref + rt.anchoredPosition();
    } else {
        local = t.localPosition().xy();
    }
    // The parent's map stands on the left, so the local placement applies first.
    out.world = parent.world * Affine2::TRS(local, t.localEulerAngles().z, t.localScale().xy());
    return out;
}

UiPlacement PlaceFromScratch(const Transform& t) {
    UiPlacement out;
    out.world = t.localToWorld();
    if (t.isRect()) {
        out.rect = static_cast<const RectTransform&>(t).rect();
        out.hasRect = true;
    }
    return out;
}

}  // namespace detail

void CollectUiLayers(Engine& engine, std::vector<UiLayer>& out) {
    out.clear();
    // The size passed here is only a starting value: the first canvas on each path replaces it
    // before a nested layer reads it.
    for (Scene* scene : engine.scenes().loadedScenes())
        for (const auto& root : scene->roots())
            Discover(root.get(), false, {640, 1136}, out);
    // Stability matters: with equal orders a nested layer stays after the canvas around it and so
    // is drawn over it.
    std::stable_sort(out.begin(), out.end(), [](const UiLayer& a, const UiLayer& b) {
        return a.sortingOrder < b.sortingOrder;
    });
}

}  // namespace lb
