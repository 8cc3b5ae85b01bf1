#pragma once
// KWAutoLoader: keeps one fresh copy of a template as a child while its object is active.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/corelib/PrefabTemplate.h"

namespace lb {

/// Creates a copy of `prefabForLoad` under its object each time the object becomes active
/// (stretched over the parent's height) and destroys it when the object becomes inactive.
class KWAutoLoader : public Component {
public:
    /// The template created on each activation.
    PrefabTemplate prefabForLoad;
    /// The copy created last.
    Ref<GameObject> child;

    /// Creates and places the copy.
    void OnEnable() override;
    /// Destroys the copy.
    void OnDisable() override;
};

}  // namespace lb
