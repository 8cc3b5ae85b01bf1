#pragma once
// PrefsDatabase: the SQLite file behind the stored settings: opening and loading it, and
// committing changes in one transaction.

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/prefs/PrefChanges.h"

struct sqlite3;

namespace lb {

/// `<data dir>/prefs.sqlite`, table `prefs(key TEXT PRIMARY KEY, value NOT NULL)`, WAL journal
/// with synchronous=FULL. A file that is not a settings database is moved aside and a fresh one
/// made; a file that cannot be opened now (a folder in its place, permissions) is left alone.
/// Each kind of failure is logged once until a commit succeeds again. Used by one thread at a
/// time.
class PrefsDatabase {
public:
    explicit PrefsDatabase(std::filesystem::path file);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    /// Opens the file (creating it when missing) and answers every setting it holds; none
    /// (and logged) when it cannot be opened.
    std::optional<PrefMap> Open();
    /// For a file that exists but cannot be opened where it lies (a read-only folder gives a
    /// write-ahead log no room for its index): the settings it holds, read from a copy in the
    /// temporary folder (with its log, so that nothing committed is missed); none when that
    /// fails too. The database stays closed.
    std::optional<PrefMap> ReadCopy();
    /// Commits `changes` in one transaction; false (logged, rolled back) when that failed.
    bool Commit(const PrefChanges& changes);

    bool isOpen() const { return m_db != nullptr; }
    /// True once the file was found impossible to write: opened read-only, read from a copy, or
    /// missing in a folder that cannot be written.
    bool readOnly() const { return m_readOnly; }
    const std::filesystem::path& file() const { return m_file; }

private:
    struct Statements;
    enum class OpenResult { Ok, Unreadable, Unavailable };

    OpenResult TryOpen(PrefMap& loaded);
    void Close();
    bool MoveAside();
    /// Logs `text` unless a failure of this `kind` was logged since the last successful commit.
    void Report(const std::string& kind, const std::string& text);

    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Statements> m_stmts;
    /// Failure kinds logged, and commits failed, since the last successful commit.
    std::set<std::string> m_reported;
    int m_failedCommits = 0;
    bool m_readOnly = false;
};

}  // namespace lb
