#pragma once
// ResourceRegistry: named factories of prefabs, clips, sprites and assets.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace lb {

class Assets;
class GameObject;
class Transform;

/// Resources looked up by path ("Prefab/Blocks/Block0_0", "Sound/pop"): prefabs built afresh
/// by each Instantiate, typed assets made once and shared, and texts registered in code or
/// read from the config folders. Main thread only.
class ResourceRegistry {
public:
    /// Builds one copy of a prefab under `parent` (null: at a scene root) and returns its root.
    using PrefabFactory = std::function<GameObject*(Transform* parent)>;

    /// Config folders: only the one beside the executable.
    ResourceRegistry();
    /// Config folders: `<dataDir>/config`, then the one beside the executable.
    explicit ResourceRegistry(const std::filesystem::path& dataDir);
    ~ResourceRegistry();
    ResourceRegistry(const ResourceRegistry&) = delete;
    ResourceRegistry& operator=(const ResourceRegistry&) = delete;

    /// Registers (or replaces) the prefab at `path`.
    void RegisterPrefab(std::string path, PrefabFactory factory);
    /// True when a prefab is registered at `path`.
    bool HasPrefab(std::string_view path) const;
    /// A new copy of the prefab at `path`; null (and logged) for an unknown path.
    GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

    /// Registers (or replaces) the asset of type T at `path`; its factory runs on first Load.
    template <class T>
    void Register(std::string path, std::function<std::shared_ptr<T>()> factory) {
        RegisterErased(typeid(T), std::move(path),
                       [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); });
    }
    /// The asset of type T at `path`, made once and then shared; null (and logged) when none
    /// of that type is registered there.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }
    /// True when an asset of type T is registered at `path`.
    template <class T>
    bool Has(std::string_view path) const {
        return HasErased(typeid(T), path);
    }

    /// Registers (or replaces) a text asset.
    void RegisterText(std::string path, std::string text);
    /// The text at `path`: a registered one, else the file `<config dir>/<path>` from the first
    /// config folder that has it, else `config/<path>` of the asset bundle. None when absent,
    /// and for paths that are absolute or climb out with "..".
    std::optional<std::string> LoadText(std::string_view path) const;
    /// The folders LoadText reads files from, in order.
    void SetConfigDirs(std::vector<std::filesystem::path> dirs) { m_configDirs = std::move(dirs); }
    /// Adds a folder read after the others.
    void AddConfigDir(std::filesystem::path dir) { m_configDirs.push_back(std::move(dir)); }
    /// The folders LoadText reads, in order.
    const std::vector<std::filesystem::path>& configDirs() const { return m_configDirs; }
    /// The asset bundle LoadText reads after the folders (null: none). Not owned.
    void SetAssets(const Assets* assets) { m_bundle = assets; }

    /// Largest text file LoadText reads.
    static constexpr std::uintmax_t kMaxTextBytes = 16 << 20;

private:
    struct Asset {
        std::function<std::shared_ptr<void>()> factory;
        std::shared_ptr<void> cached;
    };
    void RegisterErased(std::type_index type, std::string path,
                        std::function<std::shared_ptr<void>()> factory);
    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
    bool HasErased(std::type_index type, std::string_view path) const;

    std::map<std::string, PrefabFactory, std::less<>> m_prefabs;
    std::map<std::type_index, std::map<std::string, Asset, std::less<>>> m_assets;
    std::map<std::string, std::string, std::less<>> m_texts;
    std::vector<std::filesystem::path> m_configDirs;
    const Assets* m_bundle = nullptr;
};

/// True for a relative path that stays inside the folder it is joined to: not empty, not
/// absolute, no ".." part, no backslash or NUL.
bool IsContainedPath(std::string_view path);

}  // namespace lb
