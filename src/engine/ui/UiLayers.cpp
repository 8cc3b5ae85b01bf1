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
    for (const GameObject* p = o->parent(); p; p = p->parent()) {
        for (const auto& c : p->components()) {
            if (!c->alive())
                continue;
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) {
                layer.alpha *= g->alpha();
                layer.blocksRaycasts = layer.blocksRaycasts && g->blocksRaycasts;
            } else if (auto* r = dynamic_cast<GraphicRaycaster*>(c.get()); r && !casterFound) {
                layer.raycaster = r;
                casterFound = true;
            } else if (auto* cv = dynamic_cast<const Canvas*>(c.get())) {
                layer.reference = cv->referenceResolution;
            }
        }
    }
}

void Discover(GameObject* o, bool insideCanvas, Vec2 reference, std::vector<UiLayer>& out) {
    if (!o->activeInHierarchy())
        return;
    if (Canvas* canvas = o->GetComponent<Canvas>()) {
        if (!canvas->enabled())
            return;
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

void CollectUiLayers(Engine& engine, std::vector<UiLayer>& out) {
    out.clear();
    for (Scene* scene : engine.scenes().loadedScenes())
        for (const auto& root : scene->roots())
            Discover(root.get(), false, {640, 1136}, out);
    std::stable_sort(out.begin(), out.end(), [](const UiLayer& a, const UiLayer& b) {
        return a.sortingOrder < b.sortingOrder;
    });
}

}  // namespace lb
