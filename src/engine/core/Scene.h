#pragma once
// Scene: a named tree of root objects, built by a registered builder.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace lb {

/// A loaded (or loading) scene: it owns its root objects. Hooks of its objects run only once
/// the scene is live; objects created while it is built wait for its activation.
class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    /// True once activated: its objects' lifecycle hooks run.
    bool isLive() const { return m_live; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Engine;

    /// Makes the scene live and runs Awake / OnEnable on its active objects, in tree order.
    void Activate();
    /// Runs Awake / OnEnable on the active objects of one subtree, in tree order.
    static void Wake(GameObject* root);
    /// Destroys every root object.
    void DestroyAll();

    std::string m_name;
    bool m_live = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace lb
