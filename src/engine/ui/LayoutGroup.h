#pragma once
// LayoutGroup: places the children of an object in a row or a column.

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace lb {

class RectTransform;

/// Inner margins of a layout group, in world units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Arranges the active children of its object (those not ignoring layout) along one axis:
/// left to right, or top to bottom. Applied by LayoutRebuilder (each frame under a root
/// canvas, or on demand).
class LayoutGroup : public Component {
public:
    RectOffset padding;
    /// Gap between neighbours along the axis.
    float spacing = 0;
    /// Where the children sit when they do not fill the rectangle.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// The group sets its children's width / height (from their layout sizes).
    bool childControlWidth = true;
    bool childControlHeight = true;
    /// Children share the spare space (and fill the cross axis) instead of keeping their size.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    /// True for a column (vertical group).
    bool vertical() const { return m_vertical; }
    /// Places the children in the rectangle as it is now.
    void Arrange();
    /// The group's own minimum / preferred size along `axis` (0 x, 1 y) from its children.
    float LayoutSize(int axis, bool preferred) const;

protected:
    explicit LayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    bool m_vertical;
};

}  // namespace lb
