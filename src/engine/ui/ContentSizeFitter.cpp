/*
 * Turns the layout size wanted on each controlled axis into a size delta; an unconstrained axis
 * keeps its delta.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"

namespace lb {

void ContentSizeFitter::Fit() {
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    Vec2 delta = rt->sizeDelta();
    // If the anchors give 100 of a width of 140, the delta is 40; a wanted width of 180 then needs
    // a delta of 80.
    const Vec2 span = rt->size() - delta;  // the part of the size the anchors give
    if (horizontalFit != FitMode::Unconstrained)
        delta.x =
            LayoutRebuilder::LayoutSize(rt, 0, horizontalFit == FitMode::PreferredSize) - span.x;
    if (verticalFit != FitMode::Unconstrained)
        delta.y =
            LayoutRebuilder::LayoutSize(rt, 1, verticalFit == FitMode::PreferredSize) - span.y;
    rt->SetSizeDelta(delta);
}

}  // namespace lb
