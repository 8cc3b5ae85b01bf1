/*
 * Sends each log line to standard error, to a bounded list in memory and, once a file is set, to
 * that file. The static Log functions pass through WriteLog, which picks the running engine's sink
 * or plain standard error. Write keeps a running byte count of the file and has TrimFile shorten
 * it when the limit is reached.
 */
#include "engine/log/Log.h"

#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"

namespace lb {

namespace {
constexpr size_t kMaxEntries = 2000;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}
}  // namespace

LogSink::LogSink() = default;

LogSink::~LogSink() {
    if (m_file)
        std::fclose(m_file);
}

void LogSink::SetFile(const std::filesystem::path& path) {
    std::lock_guard lock(m_mutex);
    if (m_file)
        std::fclose(m_file);
    m_path = path;
    std::error_code ec;
    m_fileBytes = std::filesystem::exists(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    // A failed file_size returns the largest possible value, which would set off a trim, so the
    // count goes back to 0.
    if (ec)
        m_fileBytes = 0;
    if (m_fileBytes >= kMaxFileBytes)
        TrimFile();
    m_file = std::fopen(path.c_str(), "ab");
}

// Callers hold m_mutex, which is not recursive, so this must not lock it again. They also keep
// m_file closed while the path is rewritten.
void LogSink::TrimFile() {
    // Keep the newer half, starting at a line boundary.
    std::ifstream in(m_path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    size_t cut = data.size() / 2;
    // For "aaa\nbbb\nccc\n", 12 bytes, the search starts at 6, finds the break at 7 and keeps
    // "ccc\n". With no later break, the cut stays at the middle.
    if (size_t nl = data.find('\n', cut); nl != std::string::npos)
        cut = nl + 1;
    data.erase(0, cut);
    std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
    out << data;
    m_fileBytes = data.size();
}

void LogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(m_mutex);
    if (!m_quiet)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    m_entries.push_back({level, std::string(text)});
    if (m_entries.size() > kMaxEntries)
        m_entries.pop_front();
    if (m_file) {
        // The precision bounds the print, as a string_view need not end in a null character.
        const int n =
            std::fprintf(m_file, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
        std::fflush(m_file);
        // fprintf returns a negative number on failure, which would become huge as an unsigned
        // count.
        if (n > 0)
            m_fileBytes += std::uintmax_t(n);
        if (m_fileBytes >= kMaxFileBytes) {
            std::fclose(m_file);
            TrimFile();
            m_file = std::fopen(m_path.c_str(), "ab");
        }
    }
}

// Returns a copy made under the lock, so the caller can walk it while other threads write.
std::vector<LogEntry> LogSink::Entries() const {
    std::lock_guard lock(m_mutex);
    return {m_entries.begin(), m_entries.end()};
}

bool LogSink::Contains(std::string_view needle) const {
    std::lock_guard lock(m_mutex);
    for (auto& e : m_entries)
        if (e.text.find(needle) != std::string::npos)
            return true;
    return false;
}

void LogSink::ClearEntries() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

static void WriteLog(LogLevel level, std::string_view text) {
    if (Engine::Exists())
        Engine::Get().log().Write(level, text);
    else
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
}

void Log::Info(std::string_view text) {
    WriteLog(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    WriteLog(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    WriteLog(LogLevel::Error, text);
}

}  // namespace lb
