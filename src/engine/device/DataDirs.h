#pragma once
// DataDirs: where the game keeps its files by default, after the XDG base directories.

#include <filesystem>

namespace lb {

/// The data folder (settings, the saved game) when none is given:
/// `$XDG_DATA_HOME/lustre-blocks`, else `~/.local/share/lustre-blocks`.
std::filesystem::path DefaultDataDir();

/// The log file: `<givenDataDir>/log.txt` when a data folder was given (everything of a run
/// in one place), else `$XDG_STATE_HOME/lustre-blocks/log.txt`, else
/// `~/.local/state/lustre-blocks/log.txt`.
std::filesystem::path LogFileFor(const std::filesystem::path& givenDataDir);

}  // namespace lb
