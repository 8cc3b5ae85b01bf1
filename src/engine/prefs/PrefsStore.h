#pragma once
// PrefsStore: the stored settings (ints, floats, strings) kept in SQLite.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace lb {

/// One stored setting: an int, a float or a UTF-8 text.
using PrefValue = std::variant<int, float, std::string>;

/// Key-value settings held in memory and committed to `<data dir>/prefs.sqlite` by Save.
/// Every value is loaded at construction; writes and deletes stay in memory until Save commits
/// them all in one transaction. A database that cannot be read is moved aside and the store
/// starts empty; a failed Save (a full disk, a write error, a read-only folder) keeps the
/// changes for the next one, which commits them all. Each kind of failure is logged once until
/// a save succeeds again. Main thread only.
class PrefsStore {
public:
    /// Opens (or creates) the database at `file` and loads every setting.
    explicit PrefsStore(std::filesystem::path file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// The int under `key`; `fallback` when absent or of another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    /// The float under `key`; `fallback` when absent or of another type.
    float GetFloat(std::string_view key, float fallback = 0) const;
    /// The text under `key`; `fallback` when absent or of another type.
    std::string GetString(std::string_view key, std::string fallback = "") const;
    /// The value under `key` of whatever type, or none.
    std::optional<PrefValue> Get(std::string_view key) const;

    /// Stores an int (replacing a value of any type) until the next Save.
    void SetInt(std::string_view key, int value);
    /// Stores a float (replacing a value of any type) until the next Save.
    void SetFloat(std::string_view key, float value);
    /// Stores a text (replacing a value of any type) until the next Save.
    void SetString(std::string_view key, std::string_view value);
    /// True when a value of any type is stored under `key`.
    bool HasKey(std::string_view key) const;
    /// Removes `key`; the database forgets it at the next Save.
    void DeleteKey(std::string_view key);
    /// Removes every key; the database is emptied at the next Save.
    void DeleteAll();

    /// Commits every pending write and delete in one transaction. False (and logged) when the
    /// commit failed; the changes then stay pending for the next Save.
    bool Save();

    /// Number of keys written or deleted since the last successful Save.
    size_t pendingCount() const { return m_pending.size() + (m_clearPending ? 1 : 0); }
    /// True while a database is open (false: settings live in memory only for now).
    bool hasDatabase() const { return m_db != nullptr; }
    /// The database file.
    const std::filesystem::path& file() const { return m_file; }

private:
    struct Statements;
    enum class OpenResult { Ok, Unreadable, Unavailable };

    bool Open();
    OpenResult TryOpen(std::map<std::string, PrefValue, std::less<>>& loaded);
    void Close();
    bool MoveAside();
    void Put(std::string_view key, PrefValue value);
    /// Logs `text` unless a failure of this `kind` was logged since the last successful save.
    void Report(const std::string& kind, const std::string& text);

    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Statements> m_stmts;
    std::map<std::string, PrefValue, std::less<>> m_values;
    /// Changes since the last Save: a value to write, or none for a delete.
    std::map<std::string, std::optional<PrefValue>, std::less<>> m_pending;
    /// DeleteAll was called since the last Save: the table is emptied first.
    bool m_clearPending = false;
    /// Failure kinds logged, and saves failed, since the last successful save.
    std::set<std::string> m_reported;
    int m_failedSaves = 0;
};

}  // namespace lb
