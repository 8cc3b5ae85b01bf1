#pragma once
// Runs a command-line tool over bytes, for checks against the system's own codecs.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace lb::test {

/// True when `tool` is on the PATH.
inline bool HasTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

/// The standard output of `command` run with `input` on its standard input; none when the
/// command fails. `scratch` is a folder for the input file.
inline std::optional<std::string> RunTool(const std::string& command, const std::string& input,
                                          const std::filesystem::path& scratch) {
    const auto in = scratch / "tool-input.bin";
    std::ofstream(in, std::ios::binary) << input;
    FILE* pipe = ::popen((command + " < '" + in.string() + "'").c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    if (::pclose(pipe) != 0)
        return std::nullopt;
    return out;
}

}  // namespace lb::test
