#pragma once
// JsonLinesFile: appends one compact JSON object per line to a file, from any thread.

#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

namespace lb {

/// An append-only file of JSON lines. Each Append writes and flushes one whole line; a write
/// failure is logged once and the line is lost, never the game.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path) : m_path(std::move(path)) {}

    /// Appends `record` as one line. Its texts must be valid UTF-8 (see ValidUtf8).
    bool Append(const nlohmann::ordered_json& record);
    const std::filesystem::path& path() const { return m_path; }

private:
    std::mutex m_mutex;
    std::filesystem::path m_path;
    bool m_reportedFailure = false;
};

}  // namespace lb
