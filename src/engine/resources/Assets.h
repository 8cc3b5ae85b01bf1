#pragma once
// Assets: the read-only bundle of shipped files (fonts, configuration, stage packs), as an
// APK carries them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lb {

/// Finds shipped files by relative path ("fonts/fonts.json", "maps/basic.txt") in the bundle
/// folder: the one given (`--assets DIR`), else `share/lustre-blocks` under the executable's
/// prefix (`<exe dir>/../share/lustre-blocks`, where a package installs it and the build
/// stages it). Files are read through a reader the platform installs (SDL_RWops on the
/// desktop and on Android); without one, as plain files.
class Assets {
public:
    /// Reads the whole file at `path`, at most `maxBytes`; none when absent or larger.
    using Reader =
        std::function<std::optional<std::string>(const std::string& path, std::uintmax_t maxBytes)>;

    /// No bundle: every lookup misses.
    Assets() = default;
    /// The bundle at `root` (none: no bundle).
    explicit Assets(std::optional<std::filesystem::path> root);

    /// The bundle folder: `override` when given, else the installed layout beside the running
    /// executable when that folder exists; none otherwise.
    static std::optional<std::filesystem::path> FindBundle(
        const std::optional<std::filesystem::path>& override);

    /// True when a bundle folder is set.
    bool hasBundle() const { return m_root.has_value(); }
    /// The bundle folder (empty without one).
    std::filesystem::path root() const { return m_root.value_or(std::filesystem::path()); }

    /// The file name to open `path` with (SDL_RWFromFile), or none when there is no bundle,
    /// the path climbs out of it (see IsContainedPath) or no such file is in it.
    std::optional<std::string> Locate(std::string_view path) const;
    /// The contents of `path` in the bundle, at most `maxBytes`; none when absent, refused
    /// or too big.
    std::optional<std::string> Read(std::string_view path,
                                    std::uintmax_t maxBytes = kMaxReadBytes) const;
    /// Installs the platform's reader (null: plain files).
    void SetReader(Reader reader) { m_reader = std::move(reader); }

    /// Largest file Read returns by default.
    static constexpr std::uintmax_t kMaxReadBytes = 16 << 20;

private:
    std::optional<std::filesystem::path> m_root;
    Reader m_reader;
};

}  // namespace lb
