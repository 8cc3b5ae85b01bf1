/*
 * Turns a record into text before taking the lock, then opens, appends and closes the file under
 * it, so lines from different threads do not mix.
 */
#include "sdk/core/JsonLinesFile.h"

#include <cstdio>
#include <string>

#include "engine/log/Log.h"

namespace lb {

bool JsonLinesFile::Append(const nlohmann::ordered_json& record) {
    std::string line;
    try {
        line = record.dump() + "\n";
    } catch (const std::exception&) {
        Log::Error("Event record is not valid UTF-8; dropped");
        return false;
    }
    std::lock_guard lock(m_mutex);
    std::FILE* f = std::fopen(m_path.c_str(), "ab");
    bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here.
    if (f && std::fclose(f) != 0)
        ok = false;
    if (!ok && !m_reportedFailure) {
        m_reportedFailure = true;
        Log::Error("Cannot append to the event log " + m_path.string());
    }
    return ok;
}

}  // namespace lb
