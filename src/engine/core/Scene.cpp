/*
 * Wakes a scene's active objects parent first and tears its roots down, working from Ref snapshots
 * because hooks may destroy or switch off objects still waiting their turn.
 */
#include "engine/core/Scene.h"

namespace lb {

Scene::~Scene() = default;

void Scene::Wake(GameObject* root) {
    std::vector<Ref<GameObject>> order;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy())
            continue;
        order.emplace_back(o);
        // Pushed in reverse so that the first child is popped first; an inactive object drops its
        // whole subtree.
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    for (auto& ref : order)
        if (GameObject* o = ref.get(); o && o->activeInHierarchy())
            o->RunActivationHooks(true);
}

void Scene::Activate() {
    m_live = true;
    std::vector<Ref<GameObject>> roots;
    for (auto& r : m_roots)
        roots.emplace_back(r.get());
    for (auto& ref : roots)
        if (GameObject* r = ref.get())
            Wake(r);
}

void Scene::DestroyAll() {
    // Ends because Destroy detaches a root at once, shrinking m_roots.
    while (!m_roots.empty())
        Object::Destroy(m_roots.back().get());
}

}  // namespace lb
