#pragma once
// PrefabManager: the table of piece templates by block index and variant.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/board/Board.h"

namespace lb {

class HintSolver;
class MovePanel;

/// The templates of one block index, one per variant (resource paths of prefabs).
struct BlockPrefab {
    std::vector<std::string> m_block;
};

/// Loads the piece templates "Prefab/Blocks/Block{i}_{j}" at its first run.
class PrefabManager : public Component {
public:
    /// The registered instance; null (with an error logged) when the scene has none.
    static PrefabManager* Instance();

    /// The drag holder, whose variant counts size the table (scene).
    Ref<MovePanel> m_movePanel;
    /// The template table: m_blockObjs[blockIndex].m_block[variant].
    std::vector<BlockPrefab> m_blockObjs;

    void Awake() override;
    /// Fills the table (once; later calls do nothing).
    void Start() override;
    void OnDestroy() override;

    /// The template path of (index, variant), or null when the table lacks it.
    const std::string* Template(int index, int variant) const;
    /// The resource path of a template: "Prefab/Blocks/Block{i}_{j}".
    static std::string TemplatePath(int index, int variant);

    /// Every template's piece as the rules see it, by block index and variant (read once
    /// from the templates themselves).
    const std::vector<std::vector<Piece>>& Pieces();
    /// The hint solver over these piece families.
    const HintSolver& Solver();

    PrefabManager();
    ~PrefabManager() override;

private:
    bool m_loaded = false;
    bool m_piecesRead = false;
    std::vector<std::vector<Piece>> m_pieces;
    std::unique_ptr<HintSolver> m_solver;
};

}  // namespace lb
