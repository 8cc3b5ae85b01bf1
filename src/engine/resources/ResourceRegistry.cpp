/*
 * Maps paths to prefab factories, typed asset factories and texts, and turns failed lookups or
 * builds into a log line and an empty result. Prefabs are built anew on each call, while an asset
 * is built on its first load and then shared from its entry. Texts are looked for in the
 * registered ones, then the config folders in order, then the bundle.
 */
#include "engine/resources/ResourceRegistry.h"

#include <exception>
#include <fstream>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/resources/Assets.h"

namespace lb {

namespace {
std::filesystem::path ExecutableConfigDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link can't be read, the folder is relative to the working directory.
    return ec ? std::filesystem::path("config") : exe.parent_path() / "config";
}
}  // namespace

// Judges the text of the path alone, without touching the disk. Any ".." part is refused, so
// "a/../b" fails although it would stay inside, while a name such as "a..b" passes.
bool IsContainedPath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos ||
        path.find('\\') != std::string_view::npos)
        return false;
    const std::filesystem::path p(path);
    if (p.has_root_path())
        return false;
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}

ResourceRegistry::ResourceRegistry() : m_configDirs{ExecutableConfigDir()} {}

// The data folder comes first, so a file there hides one of the same name beside the executable.
ResourceRegistry::ResourceRegistry(const std::filesystem::path& dataDir)
    : m_configDirs{dataDir / "config", ExecutableConfigDir()} {}

ResourceRegistry::~ResourceRegistry() = default;

void ResourceRegistry::RegisterPrefab(std::string path, PrefabFactory factory) {
    m_prefabs.insert_or_assign(std::move(path), std::move(factory));
}

bool ResourceRegistry::HasPrefab(std::string_view path) const {
    return m_prefabs.contains(path);
}

GameObject* ResourceRegistry::Instantiate(std::string_view path, Transform* parent) {
    auto it = m_prefabs.find(path);
    // An empty factory counts as no prefab; calling it would throw.
    if (it == m_prefabs.end() || !it->second) {
        Log::Error("Resources: no prefab at " + std::string(path));
        return nullptr;
    }
    try {
        GameObject* root = it->second(parent);
        if (!root)
            Log::Error("Resources: the prefab at " + std::string(path) + " built nothing");
        return root;
    } catch (const std::exception& ex) {
        Log::Error("Resources: the prefab at " + std::string(path) + " failed: " + ex.what());
        return nullptr;
    }
}

void ResourceRegistry::RegisterErased(std::type_index type, std::string path,
                                      std::function<std::shared_ptr<void>()> factory) {
    // Registering a path again also drops the cached asset, so the next load runs the new factory;
    // holders of the old asset keep theirs alive.
    m_assets[type].insert_or_assign(std::move(path), Asset{std::move(factory), nullptr});
}

bool ResourceRegistry::HasErased(std::type_index type, std::string_view path) const {
    auto byType = m_assets.find(type);
    return byType != m_assets.end() && byType->second.contains(path);
}

// A failed build is not cached: when the factory throws or returns null, the entry stays empty and
// the next load tries again.
std::shared_ptr<void> ResourceRegistry::LoadErased(std::type_index type, std::string_view path) {
    Asset* found = nullptr;
    if (auto byType = m_assets.find(type); byType != m_assets.end())
        if (auto it = byType->second.find(path); it != byType->second.end())
            found = &it->second;
    if (!found) {
        // Looks through the other types only to tell a wrong type from an unknown path in the log.
        bool otherType = false;
        for (const auto& [t, assets] : m_assets)
            otherType = otherType || assets.contains(path);
        Log::Error("Resources: " +
                   std::string(otherType ? "another type of asset is at " : "no asset at ") +
                   std::string(path));
        return nullptr;
    }
    Asset& asset = *found;
    if (asset.cached)
        return asset.cached;
    try {
        // An entry with an empty factory skips the call and is reported below as having made
        // nothing.
        if (asset.factory)
            asset.cached = asset.factory();
    } catch (const std::exception& ex) {
        Log::Error("Resources: the asset at " + std::string(path) + " failed: " + ex.what());
        return nullptr;
    }
    if (!asset.cached)
        Log::Error("Resources: the asset at " + std::string(path) + " made nothing");
    return asset.cached;
}

void ResourceRegistry::RegisterText(std::string path, std::string text) {
    m_texts.insert_or_assign(std::move(path), std::move(text));
}

std::optional<std::string> ResourceRegistry::LoadText(std::string_view path) const {
    // Registered texts are matched before the path check, so their keys need not be valid file
    // paths.
    if (auto it = m_texts.find(path); it != m_texts.end())
        return it->second;
    if (!IsContainedPath(path)) {
        Log::Error("Resources: refused the text path " + std::string(path));
        return std::nullopt;
    }
    for (const auto& dir : m_configDirs) {
        const std::filesystem::path file = dir / std::filesystem::path(path);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            continue;
        const auto size = std::filesystem::file_size(file, ec);
        // The first folder that has the file decides: one that is too big there ends the search
        // instead of falling through to the next folder.
        if (ec || size > kMaxTextBytes) {
            Log::Error("Resources: the text file " + file.string() + " is unreadable or too big");
            return std::nullopt;
        }
        std::ifstream in(file, std::ios::binary);
        std::string text(size_t(size), '\0');
        in.read(text.data(), std::streamsize(text.size()));
        // A file that shrank sets the end-of-file flag too and is accepted, cut to what was read;
        // one that failed to open has no such flag and is an error.
        if (!in && !in.eof()) {
            Log::Error("Resources: could not read the text file " + file.string());
            return std::nullopt;
        }
        text.resize(size_t(in.gcount()));
        return text;
    }
    if (m_bundle)
        return m_bundle->Read("config/" + std::string(path), kMaxTextBytes);
    return std::nullopt;
}

}  // namespace lb
