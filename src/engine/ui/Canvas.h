#pragma once
// Canvas: the root of a UI tree, laid over the whole screen.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace lb {

/// The root of a UI tree. A root canvas keeps its RectTransform over the whole screen,
/// centred on the world origin: the reference resolution grown along one axis to the
/// screen's shape (Viewport::Expand), so that nothing is letter-boxed; what is anchored to an
/// edge follows that edge. A nested canvas with `overrideSorting` draws as its own layer,
/// ordered with every other layer by `sortingOrder` (ties: the order they are met in the scenes).
/// Once per frame (LateUpdate) a root canvas applies the layout components below it.
class Canvas final : public Component {
public:
    /// The reference size of the canvas in world units: the smallest it gets; the screen's
    /// shape adds width or height.
    Vec2 referenceResolution{640, 1136};
    /// For a nested canvas: draw as a layer of its own, placed by `sortingOrder`.
    bool overrideSorting = false;
    /// The layer order; higher draws on top. Root canvases always use their own order.
    int sortingOrder = 0;

    /// True when no canvas encloses this one.
    bool isRootCanvas() const;
    /// True when this canvas starts a draw layer (a root, or a nested one overriding sorting).
    bool startsLayer() const { return overrideSorting || isRootCanvas(); }
    /// The sorting order of the layer this canvas draws in.
    int effectiveSortingOrder() const;

    /// Puts a root canvas's rectangle back over the screen, centred on the world origin.
    void FitToReference();
    /// The size a root canvas of `reference` takes on the running engine's screen.
    static Vec2 ScreenSize(Vec2 reference);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace lb
