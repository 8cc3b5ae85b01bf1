#include "game/board/PrefabManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "game/board/GameScript.h"
#include "game/board/MovePanel.h"
#include "game/corelib/SceneInstance.h"

namespace lb {

namespace {
Ref<PrefabManager> g_instance;  // the registered instance; null once its scene is gone
}

PrefabManager* PrefabManager::Instance() {
    return EnsureInstance(g_instance, "PrefabManager");
}

void PrefabManager::Awake() {
    if (!g_instance)
        g_instance = this;
}

void PrefabManager::OnDestroy() {
    if (g_instance.get() == this)
        g_instance.reset();
}

std::string PrefabManager::TemplatePath(int index, int variant) {
    return "Prefab/Blocks/Block" + std::to_string(index) + "_" + std::to_string(variant);
}

void PrefabManager::Start() {
    if (m_loaded)
        return;
    const GameScript* gs = GameScript::Instance();
    const MovePanel* panel = gs ? gs->m_movePanel.get() : nullptr;
    if (!panel)
        return;
    m_loaded = true;
    m_blockObjs.clear();
    for (size_t i = 0; i < panel->m_blockTypeCount.size(); ++i) {
        BlockPrefab prefab;
        for (int j = 0; j < panel->m_blockTypeCount[i]; ++j) {
            std::string path = TemplatePath(int(i), j);
            if (!Resources::HasPrefab(path))
                Log::Error("PrefabManager: a piece template is missing");
            prefab.m_block.push_back(std::move(path));
        }
        m_blockObjs.push_back(std::move(prefab));
    }
}

const std::string* PrefabManager::Template(int index, int variant) const {
    // The table must be complete before any slot is filled, whatever order the first runs
    // take: a lookup before the first run fills it.
    if (!m_loaded)
        const_cast<PrefabManager*>(this)->Start();
    if (index < 0 || size_t(index) >= m_blockObjs.size())
        return nullptr;
    const auto& variants = m_blockObjs[size_t(index)].m_block;
    if (variant < 0 || size_t(variant) >= variants.size())
        return nullptr;
    return &variants[size_t(variant)];
}

}  // namespace lb
