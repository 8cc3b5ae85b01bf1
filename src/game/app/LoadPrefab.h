#pragma once
// LoadPrefab: creates a UI object from a template when a button asks for it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/corelib/PrefabTemplate.h"

namespace lb {

/// Creates a copy of `m_prefab`, placed under `m_parentPrefab` when set.
class LoadPrefab : public Component {
public:
    /// What to create.
    PrefabTemplate m_prefab;
    /// Where to place the copy (may be null).
    Ref<Transform> m_parentPrefab;

    /// Creates the copy and zeroes its anchored position and size delta; returns it (or null).
    GameObject* OnLoadPrefab();
};

}  // namespace lb
