/*
 * Picks the data folder and log file from environment variables, building paths without creating
 * anything on disk.
 */
#include "engine/device/DataDirs.h"

#include <cstdlib>

namespace lb {

namespace {

/// `$variable/lustre-blocks`, else `~/<fallback>/lustre-blocks`, else a temporary folder.
std::filesystem::path XdgDir(const char* variable, const char* fallback) {
    // A relative or empty value is ignored, so the result never depends on the working directory.
    if (const char* x = std::getenv(variable); x && *x == '/')
        return std::filesystem::path(x) / "lustre-blocks";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / fallback / "lustre-blocks";
    return std::filesystem::temp_directory_path() / "lustre-blocks";
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    return XdgDir("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path LogFileFor(const std::filesystem::path& givenDataDir) {
    if (!givenDataDir.empty())
        return givenDataDir / "log.txt";
    // Without a given folder the log goes under the state directory, apart from the data.
    return XdgDir("XDG_STATE_HOME", ".local/state") / "log.txt";
}

}  // namespace lb
