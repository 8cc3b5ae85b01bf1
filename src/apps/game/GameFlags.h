#pragma once
// GameFlags: the command line of lustre-blocks.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lb::app {

/// What the command line asks for.
struct GameFlags {
    std::optional<std::filesystem::path> dataDir;
    /// The read-only asset bundle; none: `share/lustre-blocks` under the executable's prefix.
    std::optional<std::filesystem::path> assets;
    std::optional<uint64_t> seed;
    std::string language;
    std::string country;
    int width = 540;
    int height = 960;
    std::optional<int64_t> clock;
    bool headless = false;
    /// "auto" (software where the GL driver draws in software), "software" or "gpu".
    std::string renderer = "auto";
    /// Read drive-protocol commands from standard input instead of running the window loop.
    bool drive = false;
    /// Open the map editor scene instead of the game.
    bool editor = false;
    /// A development map server whose maps the puzzle stages play ("": define.json's
    /// STAGES_URL, else the shipped maps).
    std::string stagesUrl;
    std::optional<std::filesystem::path> screenshot;
    /// Seconds of frames to run before the screenshot (0: the first frames only).
    int screenshotAt = 0;
    bool help = false;
    bool version = false;
};

/// The result of parsing: the flags, or the error to print (exit code 2).
struct ParsedFlags {
    GameFlags flags;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses the arguments after the program name. Flags take their value as the next argument
/// or after "="; unknown flags, missing values and values out of range are errors.
ParsedFlags ParseGameFlags(const std::vector<std::string>& args);

/// The usage: every flag.
const char* GameUsage();
/// The text of --help: the usage, then where the game keeps its files by default (resolved
/// for this environment).
std::string GameHelp();
/// The line of --version.
std::string GameVersion();

}  // namespace lb::app
