/*
 * Builds the object tree and decides when component hooks run. A parent owns its children and a
 * scene owns its roots, so an object's scene is found through its topmost ancestor. A change of
 * activity first updates the flags of the affected subtree, then runs the hooks if the scene is
 * live. Hooks may change the tree themselves, so state is checked again after them. DestroyNow
 * marks the subtree dead at once but hands it to the engine, which frees it later.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineRunner.h"

namespace lb {

// The transform bypasses Attach, so it is not registered with the engine and takes no part in its
// hook passes.
GameObject::GameObject(Key, std::string name, bool ui) : m_name(std::move(name)) {
    std::unique_ptr<Transform> t;
    if (ui)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    t->m_gameObject = this;
    t->m_awoken = true;
    m_transform = t.get();
    m_components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, bool ui) {
    return Create(std::move(name), nullptr, ui);
}

GameObject* GameObject::Create(std::string name, Transform* parent, bool ui) {
    auto obj = std::make_unique<GameObject>(Key{}, std::move(name), ui);
    GameObject* raw = obj.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->m_parent = p;
        // Under an inactive parent the new object starts inactive, so Attach puts off Awake for
        // its components.
        raw->m_activeInHierarchy = p->m_activeInHierarchy;
        p->m_children.push_back(std::move(obj));
    } else {
        Scene& scene = Engine::Get().scenes().creationScene();
        raw->m_scene = &scene;
        scene.m_roots.push_back(std::move(obj));
    }
    return raw;
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return o->m_scene;
}

bool GameObject::hooksLive() const {
    const Scene* s = scene();
    return !m_destroyed && s && s->isLive();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_gameObject = this;
    m_components.push_back(std::move(component));
    Engine::Get().Register(c);
    // In a scene that is not live, or on an inactive object, the component is only stored and
    // registered; its hooks come later.
    if (!hooksLive() || !m_activeInHierarchy)
        return;
    c->m_awoken = true;
    c->Awake();
    // Awake may destroy or disable the component, deactivate the object or already have led to
    // OnEnable, so each is checked. A destroyed component can still be read here, as the engine
    // frees it later.
    if (c->alive() && c->m_enabled && m_activeInHierarchy && !c->m_onEnableCalled) {
        c->m_onEnableCalled = true;
        c->OnEnable();
    }
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active || m_destroyed)
        return;
    m_activeSelf = active;
    PropagateActive(m_parent ? m_parent->m_activeInHierarchy : true);
}

void GameObject::CollectChanged(bool parentActive, std::vector<Ref<GameObject>>& changed) {
    const bool now = m_activeSelf && parentActive;
    // An unchanged object ends the descent: a child switched off by itself stays off when its
    // parent turns on, so nothing below it changes either.
    if (now == m_activeInHierarchy)
        return;
    m_activeInHierarchy = now;
    changed.emplace_back(this);
    for (auto& child : m_children)
        child->CollectChanged(now, changed);
}

void GameObject::PropagateActive(bool parentActive) {
    // Every flag is updated first, so that hooks see the whole subtree's current state.
    std::vector<Ref<GameObject>> changed;
    CollectChanged(parentActive, changed);
    if (!hooksLive())
        return;
    for (auto& ref : changed)
        if (GameObject* o = ref.get())
            o->RunActivationHooks(o->m_activeInHierarchy);
}

void GameObject::RunActivationHooks(bool active) {
    // Hooks may add or remove components, so the pass works on references taken beforehand.
    std::vector<Ref<Component>> comps;
    comps.reserve(m_components.size());
    for (auto& c : m_components)
        if (c.get() != m_transform)
            comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        // If a hook flips the object again, the nested call deals with the new state and the rest
        // of this pass is skipped. When the first of three components deactivates the object in
        // its Awake, the other two stay unawoken.
        if (!c || m_activeInHierarchy != active)
            continue;
        if (active) {
            if (!c->m_awoken) {
                c->m_awoken = true;
                c->Awake();
            }
            if (ref && c->m_enabled && m_activeInHierarchy && !c->m_onEnableCalled) {
                c->m_onEnableCalled = true;
                c->OnEnable();
            }
        } else {
            if (c->m_onEnableCalled) {
                c->m_onEnableCalled = false;
                c->OnDisable();
            }
            // Done for disabled components too, since SetEnabled(false) does not itself stop their
            // routines.
            Engine::Get().routines().StopOwner(c);
        }
    }
}

// Hands over ownership: the caller must keep the result, or the object is freed with it. m_parent
// and m_scene stay as they were.
std::unique_ptr<GameObject> GameObject::DetachSelf() {
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& o) { return o.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void GameObject::MarkSubtreeDead() {
    m_destroyed = true;
    MarkDead();
    for (auto& c : m_components) {
        c->m_destroyed = true;
        c->MarkDead();
    }
    for (auto& child : m_children)
        child->MarkSubtreeDead();
}

void GameObject::DestroyNow() {
    // OnDisable first, with the tree still intact, then dead at once, detached, freed later.
    if (m_activeInHierarchy && hooksLive()) {
        std::vector<GameObject*> subtree;
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->m_activeInHierarchy)
                continue;
            subtree.push_back(o);
            for (auto& ch : o->m_children)
                stack.push_back(ch.get());
        }
        for (GameObject* o : subtree) {
            for (auto& c : o->m_components)
                if (c->m_onEnableCalled) {
                    c->m_onEnableCalled = false;
                    c->OnDisable();
                }
        }
        if (!alive())
            return;  // an OnDisable destroyed this object already
    }
    // Unlike the walk above, this one takes in inactive branches, so no component of the subtree
    // is left owning a routine.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->m_components)
            Engine::Get().routines().StopOwner(c.get());
        for (auto& ch : o->m_children)
            stack.push_back(ch.get());
    }
    // Read before m_parent is cleared, since scene() climbs to the root. DetachSelf needs m_parent
    // as well, to find the list that owns this object.
    Scene* sc = scene();
    MarkSubtreeDead();
    std::unique_ptr<GameObject> self = DetachSelf();
    m_scene = sc;  // kept so that OnDestroy can still ask for the scene
    m_parent = nullptr;
    Engine::Get().Bury(std::move(self));
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj || !obj->alive())
        return;
    // The root is moved, not obj alone, so the whole tree around it goes to the persistent scene.
    GameObject* root = obj;
    while (root->m_parent)
        root = root->m_parent;
    Scene& persistent = Engine::Get().scenes().persistentScene();
    if (root->m_scene == &persistent)
        return;
    // Asked before the move, because the answer depends on the scene the root is in.
    const bool wasLive = root->hooksLive();
    std::unique_ptr<GameObject> owned = root->DetachSelf();
    root->m_scene = &persistent;
    persistent.m_roots.push_back(std::move(owned));
    if (!wasLive)
        Scene::Wake(root);  // moved out of a scene still being built
}

namespace {
// Searches depth first, an object before its children. An inactive object hides its whole branch,
// even when its own name matches.
GameObject* FindIn(GameObject* o, std::string_view name) {
    if (!o->activeInHierarchy())
        return nullptr;
    if (o->name() == name)
        return o;
    for (auto& ch : o->children())
        if (GameObject* f = FindIn(ch.get(), name))
            return f;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* s : Engine::Get().scenes().loadedScenes())
        for (auto& root : s->roots())
            if (GameObject* f = FindIn(root.get(), name))
                return f;
    return nullptr;
}

}  // namespace lb
