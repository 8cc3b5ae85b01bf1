/*
 * Pairs activation with one copy of the template: OnEnable makes, places and remembers it, and
 * OnDisable destroys the remembered one.
 */
#include "game/corelib/KWAutoLoader.h"

#include "engine/core/RectTransform.h"

namespace lb {

void KWAutoLoader::OnEnable() {
    GameObject* copy = InstantiateUnder(prefabForLoad, transform());
    child = copy;
    if (!copy)
        return;
    Transform* t = copy->transform();
    t->SetLocalScale({1, 1, 1});
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalEulerAngles({0, 0, 0});
    if (RectTransform* rect = copy->rectTransform()) {
        rect->SetSizeDelta({0, 0});
        // The x values are read back after the size change, so only the vertical offsets are
        // forced to 0.
        rect->SetOffsetMin({rect->offsetMin().x, 0});
        rect->SetOffsetMax({rect->offsetMax().x, 0});
    }
}

void KWAutoLoader::OnDisable() {
    if (child)
        Destroy(child.get());
    child.reset();
}

}  // namespace lb
