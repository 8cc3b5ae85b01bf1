#pragma once
// PrefabManager: the table of piece templates by block index and variant.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace lb {

/// The templates of one block index, one per variant (resource paths of prefabs).
struct BlockPrefab {
    std::vector<std::string> m_block;
};

/// Loads the piece templates "Prefab/Blocks/Block{i}_{j}" at its first run.
class PrefabManager : public Component {
public:
    /// The registered instance (found in the scene or created when none is registered).
    static PrefabManager* Instance();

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

private:
    bool m_loaded = false;
};

}  // namespace lb
