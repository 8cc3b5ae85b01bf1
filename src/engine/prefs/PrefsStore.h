#pragma once
// PrefsStore: the stored settings (ints, floats, strings) kept in SQLite.

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/PrefChanges.h"

namespace lb {

class PrefsWriter;

/// Key-value settings held in memory and committed to `<data dir>/prefs.sqlite`. Every value
/// is loaded at construction; writes and deletes stay in memory until Save hands them to the
/// writer thread, which commits them in order (one transaction each, or one for several saves
/// that queued behind a slow sync). Reads answer from memory at once. WaitForCommits waits
/// until what was saved is durable. A database that cannot be read is moved aside and the
/// store starts empty; a failed commit (a full disk, a write error, a read-only folder) keeps
/// the changes for the next save, which commits them all. Each kind of failure is logged once
/// until a commit succeeds again. Used from the main thread.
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

    /// Hands every pending write and delete to the writer thread and returns at once; after
    /// a failed commit, also asks for another try.
    void Save();
    /// Waits until everything saved so far is committed, or its commit failed (logged, kept
    /// for the next Save). True when it is all durable.
    bool WaitForCommits();

    /// Keys written or deleted since the last Save, and those a failed commit kept for the
    /// next one.
    size_t pendingCount() const;
    /// True while a database is open (false: settings live in memory only for now).
    bool hasDatabase() const;
    /// True when the database was found read-only at start (a read-only folder or file): its
    /// settings were read, and nothing changed in this run will be kept.
    bool readOnly() const { return m_readOnly; }
    /// The database file.
    const std::filesystem::path& file() const { return m_file; }

private:
    void Put(std::string_view key, std::optional<PrefValue> value);
    /// Takes in the settings of a database that opened only after start-up; what changed
    /// meanwhile wins.
    void TakeLateLoaded();

    std::filesystem::path m_file;
    PrefMap m_values;
    /// Changes since the last Save.
    PrefChanges m_pending;
    /// Nothing was read from disk yet: the keys changed since start, and whether everything
    /// was deleted, win over what a database opened later holds.
    bool m_loaded = false;
    std::set<std::string, std::less<>> m_changedUnloaded;
    bool m_clearedUnloaded = false;
    bool m_readOnly = false;
    std::unique_ptr<PrefsWriter> m_writer;
};

}  // namespace lb
