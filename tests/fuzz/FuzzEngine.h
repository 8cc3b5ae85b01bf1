#pragma once
// What the fuzz targets share: one quiet engine for the whole run, and the input as text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace lb {
class Engine;
}

namespace lb::fuzz {

/// The engine of this fuzzing run (null backends, quiet log, a fresh data folder that is
/// removed at exit), created on first use.
Engine& SharedEngine();
/// Drops the log lines kept in memory, so that an input leaves no allocation behind it (which
/// would send libFuzzer's leak check over the whole heap after every input).
void ForgetLog();
/// The data folder of this run (the shared engine's, when there is one).
const std::filesystem::path& DataDir();

/// The input bytes as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Stops the run (a finding) when a property of the decoded result does not hold.
inline void Check(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace lb::fuzz
