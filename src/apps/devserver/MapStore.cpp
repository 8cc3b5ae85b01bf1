/*
 * Keeps uploaded layouts as rows keyed by name and version, over one SQLite connection that all
 * callers share. The constructor opens the database and creates the table; if either fails the
 * handle is left null, and the public calls then return nothing. Each call takes the mutex first
 * and creates its Statement after it, so the statement is finalised before the lock is released.
 */
#include "apps/devserver/MapStore.h"

#include <sqlite3.h>

#include <ctime>

namespace lb::devserver {

namespace {
/// A prepared statement finalised when it goes out of scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare leaves `stmt` null, which the bool operator reports; finalising null does
    // nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
    void BindText(int index, const std::string& text) {
        // SQLITE_TRANSIENT has SQLite take its own copy, so the string need not live until the
        // step. The explicit length keeps text with a zero byte whole.
        sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    std::string ColumnText(int col) {
        // The text is fetched before its length, since the fetch may convert the value and so
        // change the byte count. An SQL NULL becomes an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return p ? std::string(p, size_t(sqlite3_column_bytes(stmt, col))) : std::string();
    }
};
}  // namespace

MapStore::MapStore(const std::filesystem::path& path) {
    if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the message, so the message is
        // copied before the handle is closed.
        m_error = m_db ? sqlite3_errmsg(m_db) : "cannot open the database";
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    // A lock held by another connection is waited on for up to 2 seconds before a statement fails.
    sqlite3_busy_timeout(m_db, 2000);
    // The chain stops at the first failure, with the message already in `m_error`. In WAL mode,
    // FULL syncs the log at each commit, so a version already reported survives a power cut.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
        !Exec("CREATE TABLE IF NOT EXISTS maps ("
              " name TEXT NOT NULL, version INTEGER NOT NULL, data TEXT NOT NULL,"
              " created INTEGER NOT NULL, PRIMARY KEY (name, version))")) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

MapStore::~MapStore() {
    sqlite3_close(m_db);
}

bool MapStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // SQLite allocated the message, so it is copied first and then released with sqlite3_free,
    // which accepts null.
    m_error = message ? message : sqlite3_errmsg(m_db);
    sqlite3_free(message);
    return false;
}

std::optional<int> MapStore::Add(const std::string& name, const std::string& data) {
    std::lock_guard lock(m_mutex);
    if (!m_db)
        return std::nullopt;
    // The next version is read and written in one statement, so two uploads of one name
    // never get the same number.
    Statement insert(m_db,
                     "INSERT INTO maps (name, version, data, created) SELECT ?1,"
                     " COALESCE(MAX(version), 0) + 1, ?2, ?3 FROM maps WHERE name = ?1"
                     " RETURNING version");
    // An aggregate without GROUP BY yields one row even when nothing matches. A new name therefore
    // gets COALESCE(NULL, 0) + 1 = 1, and a name at version 3 gets 4.
    if (!insert)
        return std::nullopt;
    insert.BindText(1, name);
    insert.BindText(2, data);
    sqlite3_bind_int64(insert.stmt, 3, sqlite3_int64(std::time(nullptr)));
    if (sqlite3_step(insert.stmt) != SQLITE_ROW) {
        m_error = sqlite3_errmsg(m_db);
        return std::nullopt;
    }
    const int version = sqlite3_column_int(insert.stmt, 0);
    // The version is read before this step, which discards the row. The insert is complete only at
    // SQLITE_DONE, so no version is reported earlier.
    if (sqlite3_step(insert.stmt) != SQLITE_DONE) {
        m_error = sqlite3_errmsg(m_db);
        return std::nullopt;
    }
    return version;
}

std::vector<StoredMap> MapStore::List() {
    std::lock_guard lock(m_mutex);
    std::vector<StoredMap> out;
    if (!m_db)
        return out;
    Statement q(m_db, "SELECT name, MAX(version) FROM maps GROUP BY name ORDER BY name");
    // The layout text is left empty here, as the query reads only names and versions. A failed
    // prepare gives an empty list.
    while (q && sqlite3_step(q.stmt) == SQLITE_ROW)
        out.push_back({q.ColumnText(0), sqlite3_column_int(q.stmt, 1), {}});
    return out;
}

std::optional<StoredMap> MapStore::Latest(const std::string& name) {
    std::lock_guard lock(m_mutex);
    if (!m_db)
        return std::nullopt;
    Statement q(m_db,
                "SELECT version, data FROM maps WHERE name = ?1 ORDER BY version DESC LIMIT 1");
    if (!q)
        return std::nullopt;
    q.BindText(1, name);
    if (sqlite3_step(q.stmt) != SQLITE_ROW)
        return std::nullopt;
    return StoredMap{name, sqlite3_column_int(q.stmt, 0), q.ColumnText(1)};
}

}  // namespace lb::devserver
