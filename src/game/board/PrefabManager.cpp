/*
 * Turns the drag holder's variant counts into a table of prefab paths, then reads each prefab's
 * shape and builds the hint solver from the shapes. Each step pulls in the one before it when it
 * is first needed: the solver asks for the pieces and the pieces ask for the table, so callers
 * need no set order. The results are kept for later calls. One instance registers itself on waking
 * and is reached through the static accessor.
 */
#include "game/board/PrefabManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "game/board/BlockParent.h"
#include "game/board/HintSolver.h"
#include "game/board/MovePanel.h"
#include "game/corelib/SceneInstance.h"

namespace lb {

namespace {
Ref<PrefabManager> g_instance;  // the registered instance; null once its scene is gone
}

PrefabManager* PrefabManager::Instance() {
    return RequireInstance(g_instance, "PrefabManager: the scene has no piece templates");
}

PrefabManager::PrefabManager() = default;
PrefabManager::~PrefabManager() = default;

void PrefabManager::Awake() {
    // The first instance to wake keeps the registration; a later one leaves it alone, and
    // OnDestroy withdraws only its own.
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
    const MovePanel* panel = m_movePanel.get();
    if (!panel) {
        // m_loaded is still false here, so a later call tries again once the holder is set.
        Log::Error("PrefabManager: no drag holder to size the template table");
        return;
    }
    m_loaded = true;
    m_blockObjs.clear();
    for (size_t i = 0; i < panel->m_blockTypeCount.size(); ++i) {
        BlockPrefab prefab;
        for (int j = 0; j < panel->m_blockTypeCount[i]; ++j) {
            std::string path = TemplatePath(int(i), j);
            // A missing template is logged but its path still takes its place, so the variants
            // after it keep their index.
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
    // Points into the table, so it holds only while m_blockObjs is unchanged.
    return &variants[size_t(variant)];
}

const std::vector<std::vector<Piece>>& PrefabManager::Pieces() {
    if (m_piecesRead)
        return m_pieces;
    if (!m_loaded)
        Start();
    m_piecesRead = true;
    // A template's shape is in its blocks' offsets: build each once, hidden, and read them.
    GameObject* scratch = GameObject::Create("PieceShapes", transform());
    scratch->SetActive(false);
    for (size_t i = 0; i < m_blockObjs.size(); ++i) {
        std::vector<Piece> variants;
        for (const std::string& path : m_blockObjs[i].m_block) {
            GameObject* piece = Resources::Instantiate(path, scratch->transform());
            BlockParent* bp = piece ? piece->GetComponent<BlockParent>() : nullptr;
            if (bp) {
                bp->Init();
                variants.push_back(bp->piece(int(i)));
            }
        }
        m_pieces.push_back(std::move(variants));
    }
    // m_pieces holds the shapes by value, so the scratch objects can go.
    Object::Destroy(scratch);
    return m_pieces;
}

const HintSolver& PrefabManager::Solver() {
    if (!m_solver)
        m_solver = std::make_unique<HintSolver>(Pieces());
    return *m_solver;
}

}  // namespace lb
