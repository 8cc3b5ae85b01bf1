#pragma once
// HorizontalLayoutGroup: children in a row, left to right.

#include "engine/ui/LayoutGroup.h"

namespace lb {

/// Places the children in a row, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace lb
