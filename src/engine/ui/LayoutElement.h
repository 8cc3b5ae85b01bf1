#pragma once
// LayoutElement: overrides the sizes a layout group reads from an object.

#include "engine/core/Component.h"

namespace lb {

/// Sizes for the enclosing layout group; a negative value leaves that size to the object's
/// content. `ignoreLayout` takes the object out of its parent's layout altogether.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    /// Share of the spare space the element takes (relative to its siblings).
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

}  // namespace lb
