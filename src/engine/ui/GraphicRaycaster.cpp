/*
 * Walks the UI layers, maps the screen point into the world space of each and tests it against the
 * local rectangles of the graphics there. The member Raycast and the static RaycastAll share this
 * walk; the member form limits it to one ray caster.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/render/Viewport.h"
#include "engine/ui/UiLayers.h"

namespace lb {

Vec2 GraphicRaycaster::ScreenToCanvas(Engine& engine, Vec2 p, Vec2 reference) {
    Viewport vp;
    vp.screen = {static_cast<float>(engine.device().screenWidth()),
                 static_cast<float>(engine.device().screenHeight())};
    vp.reference = reference;
    // Flips y to count down from the top: on a screen 1000 high, 200 becomes 800.
    return vp.ScreenToWorld({p.x, vp.screen.y - p.y});
}

std::vector<Graphic*> GraphicRaycaster::Raycast(Vec2 screenPixelsYUp) const {
    std::vector<Graphic*> out;
    if (isActiveAndEnabled())
        RaycastAll(Engine::Get(), screenPixelsYUp, out, this);
    return out;
}

void GraphicRaycaster::RaycastAll(Engine& engine, Vec2 p, std::vector<Graphic*>& out,
                                  const GraphicRaycaster* only) {
    std::vector<UiLayer> layers;
    CollectUiLayers(engine, layers);
    const size_t first = out.size();
    for (const UiLayer& layer : layers) {
        const Vec2 world = ScreenToCanvas(engine, p, layer.reference);
        ForEachLayerGraphic(layer, [&](Graphic& g, float, bool blocks, GraphicRaycaster* rc,
                                       const Affine2& toWorld, const Rect& rect) {
            if (!rc || !blocks || !g.raycastTarget)
                return;
            // A ray caster given as `only` is not tested for being enabled here; Raycast does that
            // before it calls.
            if (only ? rc != only : !rc->isActiveAndEnabled())
                return;
            // Taking the point into the graphic's local space lets a plain rectangle test work for
            // turned and scaled graphics.
            if (rect.Contains(toWorld.Inverse().Apply(world)))
                out.push_back(&g);
        });
    }
    // Reverses only what this call added, so results already in `out` keep their places.
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

}  // namespace lb
