#pragma once
// MapStore: uploaded layouts in SQLite, one row per version of a name.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace lb::devserver {

/// One stored version of a layout.
struct StoredMap {
    std::string name;
    int version = 0;
    std::string data;
};

/// `maps.sqlite` in the server's data folder. Every upload adds a row; a name already
/// there gets the next version. Safe to call from the server's worker threads.
class MapStore {
public:
    /// Opens (creating when missing) the database at `path`; check ok() afterwards.
    explicit MapStore(const std::filesystem::path& path);
    ~MapStore();
    MapStore(const MapStore&) = delete;
    MapStore& operator=(const MapStore&) = delete;

    bool ok() const { return m_db != nullptr; }
    const std::string& error() const { return m_error; }

    /// Stores a new version of `name`; its version number, or none when the write failed.
    std::optional<int> Add(const std::string& name, const std::string& data);
    /// Every name with its latest version, by name.
    std::vector<StoredMap> List();
    /// The latest version of `name`, or none.
    std::optional<StoredMap> Latest(const std::string& name);

private:
    bool Exec(const char* sql);

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    std::string m_error;
};

}  // namespace lb::devserver
