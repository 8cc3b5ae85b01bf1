#pragma once
// The engine log: fixed texts at three levels, to standard error, to a file and to memory.

#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

enum class LogLevel { Info, Warning, Error };

/// One logged line.
struct LogEntry {
    LogLevel level;
    std::string text;
};

/// Where the log goes: standard error (unless quiet), `<data dir>/log.txt` once a file is set
/// (trimmed to stay below 1 MiB), and the last entries in memory for tests. Thread-safe.
class LogSink {
public:
    LogSink();
    ~LogSink();

    /// Starts appending to `path`; a file of 1 MiB or more is first cut to its newer half.
    void SetFile(const std::filesystem::path& path);
    /// Standard error is left out while quiet (the drive protocol keeps it; tests may not).
    void SetQuiet(bool quiet) { m_quiet = quiet; }
    void Write(LogLevel level, std::string_view text);

    /// The entries kept in memory, oldest first (at most the last 2,000).
    std::vector<LogEntry> Entries() const;
    /// True when a kept entry contains `needle`.
    bool Contains(std::string_view needle) const;
    void ClearEntries();

    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

private:
    void TrimFile();

    mutable std::mutex m_mutex;
    std::deque<LogEntry> m_entries;
    std::FILE* m_file = nullptr;
    std::filesystem::path m_path;
    std::uintmax_t m_fileBytes = 0;
    bool m_quiet = false;
};

/// Static access to the running engine's log (standard error when no engine runs).
struct Log {
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
};

}  // namespace lb
