#include "game/corelib/KWPopup.h"

#include <algorithm>

#include "engine/core/RectTransform.h"

namespace lb {

std::vector<Ref<KWPopup>>& KWPopup::Registry() {
    // Weak entries: popups of an engine that is gone read null and are dropped.
    return SharedRegistry<KWPopup>::Get();
}

std::vector<KWPopup*> KWPopup::listPopup() {
    auto& registry = Registry();
    std::erase_if(registry, [](const Ref<KWPopup>& r) { return !r; });
    std::vector<KWPopup*> out;
    for (auto& r : registry)
        out.push_back(r.get());
    return out;
}

GameObject* KWPopup::CreateCopy(const PrefabTemplate& prefab, Transform* parent) {
    GameObject* copy = InstantiateUnder(prefab, parent);
    if (!copy)
        return nullptr;
    copy->transform()->SetLocalScale({1, 1, 1});
    copy->transform()->SetLocalPosition({0, 0, 0});
    if (RectTransform* rect = copy->rectTransform())
        rect->SetSizeDelta({0, 0});
    return copy;
}

int KWPopup::GetPopupCount() {
    return int(listPopup().size());
}

void KWPopup::BackButtonPressed() {
    auto list = listPopup();
    if (!list.empty())
        list.back()->OnBackButtonPressed();
}

void KWPopup::Start() {
    m_registry = SharedRegistry<KWPopup>::Join(this);
}

void KWPopup::Unlist() {
    // Through its own handle: an engine destroyed at exit may outlive the list's static one.
    if (!m_registry)
        return;
    auto& registry = *m_registry;
    // Remove one entry: this popup's (dead entries go too, they are never read again).
    auto it = std::find_if(registry.begin(), registry.end(),
                           [this](const Ref<KWPopup>& r) { return r.get() == this; });
    if (it != registry.end())
        registry.erase(it);
    std::erase_if(registry, [](const Ref<KWPopup>& r) { return !r; });
}

void KWPopup::Close() {
    if (isClosed)
        return;
    isClosed = true;
    Unlist();
    gameObject()->SetActive(false);
    Destroy(gameObject());
}

void KWPopup::OnDestroy() {
    if (isClosed)
        return;
    isClosed = true;
    Unlist();
}

}  // namespace lb
