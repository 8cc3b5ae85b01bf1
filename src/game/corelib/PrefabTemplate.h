#pragma once
// PrefabTemplate: a scene object template set in the scene, built afresh for each copy.

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceRegistry.h"

namespace lb {

/// Builds one copy of a template under a parent (null: at a scene root) and returns its root.
using PrefabTemplate = ResourceRegistry::PrefabFactory;

/// Builds a copy of `prefab` at the scene root and moves it under `parent` keeping its world
/// position (null parent: it stays at the root). Null when the template is empty or fails.
GameObject* InstantiateUnder(const PrefabTemplate& prefab, Transform* parent);

}  // namespace lb
