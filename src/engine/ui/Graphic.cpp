#include "engine/ui/Graphic.h"

#include "engine/core/RectTransform.h"

namespace lb {

Vec2 Graphic::preferredSize() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->size() : Vec2{};
}

}  // namespace lb
