#pragma once
// LayoutRebuilder: applies the layout components of a UI subtree.

namespace lb {

class RectTransform;

/// Applies size fitters (children before parents) and then layout groups (parents before
/// children) to the active objects of a subtree. Root canvases call it once per frame; call it
/// directly to read positions right after changing a layout.
struct LayoutRebuilder {
    /// Lays out `root` and everything below it now.
    static void ForceRebuild(RectTransform* root);
    /// Another name for ForceRebuild.
    static void ForceRebuildLayoutImmediate(RectTransform* root) { ForceRebuild(root); }
    /// The layout size of an object along `axis` (0 x, 1 y): its LayoutElement's value, else
    /// its layout group's, else its graphic's preferred size (minimum: 0 without an override).
    static float LayoutSize(const RectTransform* rt, int axis, bool preferred);
    /// The share of spare space an object takes along `axis` (its LayoutElement's, else 0).
    static float FlexibleSize(const RectTransform* rt, int axis);
    /// False for an inactive object or one whose LayoutElement ignores layout.
    static bool TakesPartInLayout(const RectTransform* rt);
};

}  // namespace lb
