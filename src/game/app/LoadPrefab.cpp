/*
 * Copies a template under an optional parent and zeroes its offset and size delta, so a copy with
 * stretched anchors fills its parent.
 */
#include "game/app/LoadPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace lb {

GameObject* LoadPrefab::OnLoadPrefab() {
    GameObject* copy = InstantiateUnder(m_prefab, m_parentPrefab.get());
    if (!copy)
        return nullptr;
    if (RectTransform* rect = copy->rectTransform()) {
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
    }
    return copy;
}

}  // namespace lb
