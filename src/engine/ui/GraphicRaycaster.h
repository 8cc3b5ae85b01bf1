#pragma once
// GraphicRaycaster: finds the UI graphics of a canvas under a screen point.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace lb {

class Engine;
class Graphic;

/// Sits on a canvas and answers which of its graphics lie under a pointer. It covers the
/// canvas's subtree, except nested canvases that carry a ray caster of their own. Switched off
/// (or inactive), it finds nothing.
class GraphicRaycaster final : public Component {
public:
    /// The ray-cast targets under a screen point (pixels, y up), topmost first: active,
    /// enabled graphics with `raycastTarget`, outside any group that does not block ray casts.
    std::vector<Graphic*> Raycast(Vec2 screenPixelsYUp) const;

    /// The same over every active, enabled ray caster of the loaded scenes, topmost first
    /// (all of them when `only` is null, else just that one). Appends to `out`.
    static void RaycastAll(Engine& engine, Vec2 screenPixelsYUp, std::vector<Graphic*>& out,
                           const GraphicRaycaster* only = nullptr);
    /// The world (canvas) point under a screen point (pixels, y up), for a canvas of
    /// `reference` size letter-boxed into the engine's screen.
    static Vec2 ScreenToCanvas(Engine& engine, Vec2 screenPixelsYUp, Vec2 reference = {640, 1136});
};

}  // namespace lb
