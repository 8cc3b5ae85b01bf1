#pragma once
// SceneManager: named scene builders, synchronous and asynchronous loading, persistent objects.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace lb {

/// The state of an asynchronous scene load, polled by the frame loop.
struct AsyncOperation {
    /// From 0 to 0.9 while loading; 1 when the new scene is active.
    float progress = 0;
    /// True once the new scene is active.
    bool isDone = false;
    /// While false, a finished load waits at 0.9 instead of activating.
    bool allowSceneActivation = true;
};

/// Builds scenes by name and swaps the active scene; objects marked with DontDestroyOnLoad
/// live in a persistent scene that is never unloaded.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    /// Registers the builder of a scene; a later registration under the same name replaces it.
    void RegisterScene(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const { return m_builders.count(name) != 0; }

    /// Replaces the active scene with a newly built one at once. False for an unknown name.
    bool LoadScene(const std::string& name);
    /// Starts building the scene: the build runs in a later frame (progress 0 until then, 0.9
    /// after) and the scene activates the frame after that. Null for an unknown name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    /// The scene new objects go to outside a build (never null).
    Scene& activeScene() { return *m_active; }
    /// The scene that holds the objects kept across loads.
    Scene& persistentScene() { return *m_persistent; }
    /// The scene new objects are created in: the one being built, else the active one.
    Scene& creationScene() { return m_building ? *m_building : *m_active; }
    /// Live scenes, active first.
    std::vector<Scene*> loadedScenes();

    /// True while an asynchronous load is under way.
    bool loading() const { return !m_pending.empty(); }
    /// How many scenes have been made active so far.
    int activations() const { return m_activations; }
    /// Advances pending asynchronous loads; called once per frame by the engine.
    void Update();
    /// Destroys every scene's objects (engine shutdown).
    void UnloadAll();

private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> scene;  // built, waiting for activation
    };
    std::unique_ptr<Scene> Build(const std::string& name);
    void Activate(std::unique_ptr<Scene> scene);

    std::map<std::string, Builder> m_builders;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    std::vector<std::unique_ptr<Scene>> m_retired;  // unloaded, freed at shutdown
    Scene* m_building = nullptr;
    std::vector<Pending> m_pending;
    int m_activations = 0;
};

}  // namespace lb
