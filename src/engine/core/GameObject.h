#pragma once
// GameObject: a node of the scene tree that carries components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace lb {

class Scene;
class Engine;

/// A node of a scene: a name, a tag, an active switch, ordered children and components.
/// Owned by its parent or, at the root, by its scene; everything else holds a Ref.
class GameObject final : public Object {
public:
    /// Creates an object at the root of the scene being built or, outside a build, of the
    /// active scene. With `ui` it gets a RectTransform.
    static GameObject* Create(std::string name, bool ui = false);
    /// Creates an object as the last child of `parent` (null: at a scene root as above).
    static GameObject* Create(std::string name, Transform* parent, bool ui = false);
    /// Creates a UI object (with a RectTransform) under `parent`.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr) {
        return Create(std::move(name), parent, true);
    }

    struct Key {
    private:
        friend class GameObject;
        Key() = default;
    };
    /// Use Create; the key keeps construction inside the engine.
    GameObject(Key, std::string name, bool ui);
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    /// The object's own switch.
    bool activeSelf() const { return m_activeSelf; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Switches the object; components below get OnEnable / OnDisable as their state changes.
    void SetActive(bool active);

    Transform* transform() const { return m_transform; }
    /// The RectTransform of a UI object, or null.
    RectTransform* rectTransform() const {
        return m_transform->isRect() ? static_cast<RectTransform*>(m_transform) : nullptr;
    }
    /// The scene that owns this object's root.
    Scene* scene() const;
    GameObject* parent() const { return m_parent; }

    /// Adds a component, constructed from `args`. Its Awake and OnEnable run at once when the
    /// object is active in a loaded scene.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    /// The first live component of type T on this object, or null.
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyed)
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyed)
                out.push_back(t);
        return out;
    }
    /// The first T on this object or a descendant (depth first), skipping inactive objects
    /// unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (auto& child : m_children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// The first T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }

    /// Direct children in sibling order (for engine code; game code uses Transform).
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    /// Components in the order they were added; the Transform is first.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    /// Keeps a root object (and its subtree) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);
    /// The first active object with that name in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);

protected:
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy)
            return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (auto& child : m_children)
            child->CollectInChildren(out, includeInactive);
    }
    /// Updates activeInHierarchy below this object, listing the objects that changed.
    void CollectChanged(bool parentActive, std::vector<Ref<GameObject>>& changed);
    /// Recomputes activeInHierarchy below this object and runs the activation hooks.
    void PropagateActive(bool parentActive);
    /// Runs Awake / OnEnable (becoming active) or OnDisable (becoming inactive) on the
    /// components of this object only.
    void RunActivationHooks(bool active);
    bool hooksLive() const;
    /// Removes the child's ownership from this object's children (or the scene's roots).
    std::unique_ptr<GameObject> DetachSelf();
    void MarkSubtreeDead();

    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;  // set on roots; children ask their root
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace lb
