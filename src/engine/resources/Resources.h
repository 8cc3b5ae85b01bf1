#pragma once
// Resources: static access to the running engine's resource registry.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/resources/ResourceRegistry.h"

namespace lb {

/// The running engine's ResourceRegistry, spelled as game code expects.
struct Resources {
    /// Registers (or replaces) the prefab at `path`.
    static void RegisterPrefab(std::string path, ResourceRegistry::PrefabFactory factory) {
        Engine::Get().resources().RegisterPrefab(std::move(path), std::move(factory));
    }
    /// True when a prefab is registered at `path`.
    static bool HasPrefab(std::string_view path) {
        return Engine::Get().resources().HasPrefab(path);
    }
    /// A new copy of the prefab at `path` under `parent`; null (and logged) when unknown.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr) {
        return Engine::Get().resources().Instantiate(path, parent);
    }
    /// Registers (or replaces) the asset of type T at `path`.
    template <class T>
    static void Register(std::string path, std::function<std::shared_ptr<T>()> factory) {
        Engine::Get().resources().Register<T>(std::move(path), std::move(factory));
    }
    /// The shared asset of type T at `path`, or null.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return Engine::Get().resources().Load<T>(path);
    }
    /// Registers (or replaces) a text asset.
    static void RegisterText(std::string path, std::string text) {
        Engine::Get().resources().RegisterText(std::move(path), std::move(text));
    }
    /// A registered text, else a file of the config folders; none when absent or refused.
    static std::optional<std::string> LoadText(std::string_view path) {
        return Engine::Get().resources().LoadText(path);
    }
};

}  // namespace lb
