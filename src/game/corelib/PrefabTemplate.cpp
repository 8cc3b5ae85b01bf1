/*
 * Builds the copy at the root first, so that SetParent can keep its world position.
 */
#include "game/corelib/PrefabTemplate.h"

namespace lb {

GameObject* InstantiateUnder(const PrefabTemplate& prefab, Transform* parent) {
    if (!prefab)
        return nullptr;
    GameObject* copy = prefab(nullptr);
    if (copy && parent)
        copy->transform()->SetParent(parent, true);
    return copy;
}

}  // namespace lb
