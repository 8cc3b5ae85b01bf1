#pragma once
// VerticalLayoutGroup: children in a column, top to bottom.

#include "engine/ui/LayoutGroup.h"

namespace lb {

/// Places the children in a column, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace lb
