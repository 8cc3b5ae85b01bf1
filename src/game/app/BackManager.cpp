#include "game/app/BackManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace lb {

std::vector<Ref<BackManager>>& BackManager::Registry() {
    // One registry for the process: entries are weak, so popups of an engine that is gone
    // read null and are dropped on the next read.
    return SharedRegistry<BackManager>::Get();
}

std::vector<BackManager*> BackManager::m_activeList() {
    auto& registry = Registry();
    std::erase_if(registry, [](const Ref<BackManager>& r) { return !r; });
    std::vector<BackManager*> out;
    out.reserve(registry.size());
    for (auto& r : registry)
        out.push_back(r.get());
    return out;
}

BackManager* BackManager::BackKeyTarget() {
    const auto list = m_activeList();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (!(*it)->m_isCanvas)
            return *it;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->gameObject()->activeInHierarchy())
            return *it;
    return nullptr;
}

bool BackManager::isRegistered() const {
    auto list = m_activeList();
    return std::find(list.begin(), list.end(), this) != list.end();
}

void BackManager::Start() {
    m_registry = SharedRegistry<BackManager>::Join(this);
}

void BackManager::OnDestroy() {
    // The component is already dead here, so its Ref reads null: drop null entries and this
    // one by address. Through its own handle: an engine destroyed at exit may outlive the
    // registry's static handle.
    if (m_registry)
        std::erase_if(*m_registry,
                      [this](const Ref<BackManager>& r) { return !r || r.get() == this; });
    m_registry.reset();
}

}  // namespace lb
