#pragma once
// SceneInstance: the accessors of the controllers that live and die with their scene (the
// board, the game script, the piece templates, the main screen, ...): find the one in the
// loaded scenes; a controller that needs its scene's wiring is never made up.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"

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

/// ExistingInstance; when the scene has none, `error` goes to the log and the answer is null
/// (a controller the scene should have had is never made up blank).
template <class T>
T* RequireInstance(Ref<T>& slot, const char* error) {
    if (T* live = ExistingInstance(slot))
        return live;
    if (Engine::Exists())
        Log::Error(error);
    return nullptr;
}

/// ExistingInstance, else a new T on a new root object named `name` (then kept in `slot`):
/// for a light component that needs nothing from its scene.
template <class T>
T* EnsureInstance(Ref<T>& slot, const char* name) {
    if (T* live = ExistingInstance(slot))
        return live;
    if (!Engine::Exists())
        return nullptr;
    slot = GameObject::Create(name)->AddComponent<T>();
    return slot.get();
}

}  // namespace lb
