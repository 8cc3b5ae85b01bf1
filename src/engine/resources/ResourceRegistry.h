#pragma once
// ResourceRegistry: named factories of prefabs, clips, sprites and assets.

namespace lb {

/// Resources looked up by path ("Prefab/Blocks/Block0_0", "Sound/pop").
class ResourceRegistry {
public:
    ResourceRegistry();
    ~ResourceRegistry();
};

}  // namespace lb
