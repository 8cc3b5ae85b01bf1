#pragma once
// SceneInstance: the accessors of the managers that live and die with their scene (the board,
// the game script, the piece templates): find the one in the loaded scenes, or make one.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace lb {

/// The live T kept in `slot`, else one found in the loaded scenes (then kept in `slot`); null
/// when there is none or no engine runs.
template <class T>
T* ExistingInstance(Ref<T>& slot) {
    if (T* live = slot.get())
        return live;
    if (!Engine::Exists())
        return nullptr;
    if (T* found = FindObjectOfType<T>())
        slot = found;
    return slot.get();
}

/// ExistingInstance, else a new T on a new root object named `name` (then kept in `slot`).
template <class T>
T* EnsureInstance(Ref<T>& slot, const char* name) {
    if (T* live = ExistingInstance(slot))
        return live;
    slot = GameObject::Create(name)->AddComponent<T>();
    return slot.get();
}

}  // namespace lb
