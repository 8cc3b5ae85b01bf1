/*
 * Turns registered builder functions into scenes and swaps them in as the active one. A direct
 * load builds and activates within one call, while an asynchronous load queues an entry that
 * Update builds in one call and activates in a later one. Only the front entry of the queue
 * advances.
 */
#include "engine/core/SceneManager.h"

#include <exception>

#include "engine/log/Log.h"

namespace lb {

SceneManager::SceneManager()
    : m_active(std::make_unique<Scene>("Untitled")),
      m_persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // Neither scene goes through Activate, so both are marked live here and the activation count
    // stays 0.
    m_active->m_live = true;
    m_persistent->m_live = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    m_builders[name] = std::move(builder);
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    m_building = scene.get();
    try {
        m_builders.at(name)(*scene);
    } catch (const std::exception& ex) {
        Log::Error("Scene build failed: " + name + ": " + ex.what());
    }
    m_building = nullptr;
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    m_active->DestroyAll();
    m_retired.push_back(std::move(m_active));
    // Swapped before activation, so that objects created by the new scene's Awake hooks land in it
    // rather than in the old scene.
    m_active = std::move(scene);
    ++m_activations;
    m_active->Activate();
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Unknown scene: " + name);
        return false;
    }
    Activate(Build(name));
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Unknown scene: " + name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    m_pending.push_back({name, op, nullptr});
    return op;
}

void SceneManager::Update() {
    if (m_pending.empty())
        return;
    Pending& p = m_pending.front();
    if (!p.scene) {
        p.scene = Build(p.name);
        p.op->progress = 0.9f;
        return;
    }
    if (!p.op->allowSceneActivation)
        return;
    // Taken out before the erase, which invalidates p; activation hooks may also queue further
    // loads.
    auto op = p.op;
    auto scene = std::move(p.scene);
    m_pending.erase(m_pending.begin());
    Activate(std::move(scene));
    op->progress = 1;
    op->isDone = true;
}

std::vector<Scene*> SceneManager::loadedScenes() {
    return {m_active.get(), m_persistent.get()};
}

void SceneManager::UnloadAll() {
    m_pending.clear();
    m_active->DestroyAll();
    m_persistent->DestroyAll();
}

}  // namespace lb
