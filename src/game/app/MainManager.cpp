#include "game/app/MainManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace lb {

namespace {
Ref<MainManager> g_instance;
}

MainManager* MainManager::Instance() {
    if (MainManager* m = g_instance.get())
        return m;
    if (auto* found = FindObjectOfType<MainManager>())
        return (g_instance = found).get();
    GameObject* host = GameObject::Create("MainManager");
    g_instance = host->AddComponent<MainManager>();
    return g_instance.get();
}

void MainManager::Awake() {
    if (!g_instance)
        g_instance = this;
}

void MainManager::OnDestroy() {
    if (g_instance.get() == this)
        g_instance.reset();
}

void MainManager::ClosePause() {
    isOn = false;
}

}  // namespace lb
