/*
 * Keeps the settings in one SQLite table, read whole on opening and written in transactions. Open
 * checks the file, prepares the statements and answers the stored settings; an unreadable file is
 * moved aside and a fresh one tried once. Commit then applies a set of changes completely or not
 * at all, through the statements prepared at opening. ReadCopy reads the settings through a second
 * PrefsDatabase on a temporary copy, for a file that cannot be used where it lies. Repeated
 * failures are held back by Report until a commit succeeds.
 */
#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <string>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"

namespace lb {

namespace {

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Long enough to ride out another connection's short write, short enough not to stall a frame.
constexpr int kBusyTimeoutMs = 50;

// `value` has no declared type, so SQLite stores integers, floats and texts as they are bound; the
// load in TryOpen tells them apart by that stored type.
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value NOT NULL)";
constexpr const char* kSelectSql = "SELECT key, value FROM prefs";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kClearSql = "DELETE FROM prefs";

/// Result codes that say the file is not a settings database we can use: moving it aside
/// and starting afresh is the only way forward. Anything else (busy, I/O, permissions) may
/// pass, so the file is left where it is.
bool MeansUnreadable(int rc) {
    // The low byte of an extended code is its primary code: 267, a kind of SQLITE_CORRUPT, is 256
    // + 11 and is matched as 11.
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // our own statements fail only on a foreign schema
        case SQLITE_MISMATCH:
        case SQLITE_SCHEMA:
            return true;
        default:
            return false;
    }
}

// On failure SQLite leaves `s` null, so `out` ends up empty and its former statement is finalized
// either way.
int Prepare(sqlite3* db, const char* sql, Stmt& out) {
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    out.reset(s);
    return rc;
}

/// Runs `sql` to the end; `firstText` (if given) receives the first column of the first row.
int Run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    Stmt stmt;
    int rc = Prepare(db, sql, stmt);
    if (rc != SQLITE_OK)
        return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (first && firstText) {
            // The column's text belongs to the statement and is valid only until the next step, so
            // it is copied at once.
            const auto* text = sqlite3_column_text(stmt.get(), 0);
            *firstText = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// Steps a statement that returns no rows and makes it ready for the next use.
int StepOnce(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);  // repeats the step's error, already in rc
    // Bound texts are not copied by SQLite, so the bindings are dropped before the caller's
    // strings can go away.
    sqlite3_clear_bindings(stmt);
    return rc;
}

// SQLITE_STATIC makes SQLite keep the pointer alone: `text` must live until the statement has been
// stepped and its bindings cleared. The length is passed, so no terminating zero is needed.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* stmt, int index, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value))
        return sqlite3_bind_int64(stmt, index, *i);
    // A float widens to double without loss, so the cast back on loading restores the same value.
    if (const float* f = std::get_if<float>(&value))
        return sqlite3_bind_double(stmt, index, *f);
    return BindText(stmt, index, std::get<std::string>(value));
}

// Taking the size from SQLite keeps zero bytes inside a text. The blob pointer is null for a
// zero-length value, which becomes an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, col));
    const int size = sqlite3_column_bytes(stmt, col);
    return data ? std::string(data, size_t(size)) : std::string();
}

}  // namespace

// The statements Commit uses over and over. TryOpen hands them to m_stmts as its last step, so
// they are there only after a complete open.
struct PrefsDatabase::Statements {
    Stmt upsert, remove, clear, begin, commit, rollback;
};

PrefsDatabase::PrefsDatabase(std::filesystem::path file) : m_file(std::move(file)) {}

PrefsDatabase::~PrefsDatabase() {
    Close();
}

// May be called again at no cost, and also after a failed open, which can leave a connection
// behind. A null m_db is how Commit knows that there is no database.
void PrefsDatabase::Close() {
    m_stmts.reset();  // statements go before their connection
    if (m_db) {
        if (sqlite3_close(m_db) != SQLITE_OK)
            Log::Error("Prefs: the settings database did not close cleanly");
        m_db = nullptr;
    }
}

// An empty map means a working database with nothing stored; no value means there is no database
// to save to. The second attempt is the last: if the fresh file is unreadable too, the settings
// stay in memory.
std::optional<PrefMap> PrefsDatabase::Open() {
    PrefMap loaded;
    OpenResult result = TryOpen(loaded);
    if (result == OpenResult::Unreadable) {
        Close();
        if (!MoveAside())
            return std::nullopt;
        // Rows read before the failure must not mix with the fresh database's settings.
        loaded.clear();
        result = TryOpen(loaded);
    }
    if (result != OpenResult::Ok) {
        Close();
        Report("memory", "Prefs: settings are kept in memory until a save succeeds");
        return std::nullopt;
    }
    return loaded;
}

// On failure the connection is left for Open to close, since the error text is read from it.
// `loaded` may then hold part of the rows.
PrefsDatabase::OpenResult PrefsDatabase::TryOpen(PrefMap& loaded) {
    auto failed = [&](int rc, std::string_view what) {
        const std::string detail = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        const bool unreadable = MeansUnreadable(rc);
        // The step and the code form the kind, so the same failure at the same step is logged
        // once, while another code is still reported.
        Report("open " + std::string(what) + " " + std::to_string(rc),
               "Prefs: the settings database " + m_file.string() +
                   (unreadable ? " cannot be read (" : " cannot be opened (") + std::string(what) +
                   ": " + detail + ")");
        return unreadable ? OpenResult::Unreadable : OpenResult::Unavailable;
    };

    int rc =
        sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return failed(rc, "open");
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);

    // Read checks first, so a file that is not ours is moved aside exactly as found.
    std::string check;
    if ((rc = Run(m_db, "PRAGMA quick_check", &check)) != SQLITE_OK)
        return failed(rc, "integrity check");
    // The check can run without error and still describe damage in its first row, so its answer is
    // tested as well as its result code.
    if (check != "ok")
        return failed(SQLITE_CORRUPT, "integrity check");
    if ((rc = Run(m_db, kCreateSql)) != SQLITE_OK)
        return failed(rc, "create table");
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        m_readOnly = true;
        Log::Warning(
            "Prefs: the settings database is read-only; settings changed in this run are kept in "
            "memory and saves will fail");
    }

    // Held locally until all has succeeded: on an early return they are finalized before Open
    // closes the connection, which SQLite refuses to close while statements remain.
    auto stmts = std::make_unique<Statements>();
    const std::pair<Stmt*, const char*> sources[] = {
        {&stmts->upsert, kUpsertSql}, {&stmts->remove, kDeleteSql},
        {&stmts->clear, kClearSql},   {&stmts->begin, "BEGIN IMMEDIATE"},
        {&stmts->commit, "COMMIT"},   {&stmts->rollback, "ROLLBACK"},
    };
    // Preparing also tests the schema: a foreign `prefs` table without these columns fails here
    // with SQLITE_ERROR, which counts as unreadable.
    for (const auto& [stmt, sql] : sources)
        if ((rc = Prepare(m_db, sql, *stmt)) != SQLITE_OK)
            return failed(rc, "prepare");

    Stmt select;
    if ((rc = Prepare(m_db, kSelectSql, select)) != SQLITE_OK)
        return failed(rc, "prepare");
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL)
            continue;  // foreign row
        std::string key = ColumnText(select.get(), 0);
        switch (sqlite3_column_type(select.get(), 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(select.get(), 1);
                // The int cast below needs this range. 2147483648 is one too large: it is skipped
                // with a warning and the remaining rows are still read.
                if (v < INT_MIN || v > INT_MAX) {
                    Log::Warning("Prefs: ignored an integer out of range under " + key);
                    break;
                }
                loaded.insert_or_assign(std::move(key), int(v));
                break;
            }
            case SQLITE_FLOAT:
                loaded.insert_or_assign(std::move(key),
                                        float(sqlite3_column_double(select.get(), 1)));
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB:
                loaded.insert_or_assign(std::move(key), ColumnText(select.get(), 1));
                break;
            default:
                break;  // NULL: nothing stored
        }
    }
    // The loop stops on errors as well as at the end, and a partial read must not pass for the
    // full settings.
    if (rc != SQLITE_DONE)
        return failed(rc, "read");
    select.reset();

    // Journal settings last: they write to the file, which by now is known to be ours. Without
    // them (a read-only file) the settings are still read; saves report their own failures.
    std::string mode;
    if ((rc = Run(m_db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK || mode != "wal")
        Log::Warning("Prefs: the settings database is not in WAL mode (" +
                     std::string(rc != SQLITE_OK ? sqlite3_errmsg(m_db) : mode) + ")");
    // In WAL mode, FULL syncs the log at each commit, so a committed change outlasts a power loss.
    if ((rc = Run(m_db, "PRAGMA synchronous=FULL")) != SQLITE_OK)
        Log::Warning(std::string("Prefs: could not set synchronous=FULL: ") + sqlite3_errmsg(m_db));
    m_stmts = std::move(stmts);
    return OpenResult::Ok;
}

// Leaves this object's own connection as it is: after a successful read from the copy, Commit
// still needs an open database of its own to save anything.
std::optional<PrefMap> PrefsDatabase::ReadCopy() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(m_file, ec)) {
        // Nothing stored yet, and nowhere to store it: a read-only folder all the same.
        if (!fs::exists(m_file, ec) && ::access(m_file.parent_path().c_str(), W_OK) != 0)
            m_readOnly = true;
        return std::nullopt;
    }
    const fs::path folder =
        fs::temp_directory_path(ec) /
        ("lb-prefs-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    // create_directories answers false for a folder that already exists, so one left by someone
    // else is neither used nor removed.
    if (ec || !fs::create_directories(folder, ec))
        return std::nullopt;
    const fs::path copy = folder / m_file.filename();
    std::optional<PrefMap> loaded;
    fs::copy_file(m_file, copy, ec);
    // The log can hold commits not yet moved into the main file, so it is copied too, under the
    // name SQLite expects beside the copy.
    const fs::path wal = m_file.string() + "-wal";
    if (!ec && fs::exists(wal, ec))
        fs::copy_file(wal, copy.string() + "-wal", ec);
    if (!ec) {
        // The inner scope closes the reader before its folder is removed. Should the copy prove
        // unreadable, moving it aside happens within that folder and the original is not touched.
        PrefsDatabase reader(copy);
        loaded = reader.Open();
    }
    fs::remove_all(folder, ec);
    if (loaded) {
        m_readOnly = true;
        Log::Warning(
            "Prefs: the settings database cannot be written where it lies; its settings were read "
            "from a copy, and settings changed in this run are kept in memory");
    }
    return loaded;
}

// Called with the connection closed, as the files are renamed beneath it. Answers false when the
// main file could not be moved; the companions have not been touched by then.
bool PrefsDatabase::MoveAside() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stamp =
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    const char* companions[] = {"-wal", "-shm", "-journal"};
    auto withSuffix = [](const fs::path& p, const char* s) { return fs::path(p.string() + s); };

    // Never overwrite an earlier copy: pick the first free name.
    fs::path target;
    for (int n = 0;; ++n) {
        // With a stamp of 500 the names tried end in ".corrupt-500", ".corrupt-500-1",
        // ".corrupt-500-2" and so on. A name counts as taken if a companion of it exists, since
        // those are renamed to match.
        target = m_file.string() + ".corrupt-" + stamp + (n ? "-" + std::to_string(n) : "");
        bool taken = fs::exists(target, ec);
        for (const char* s : companions)
            taken = taken || fs::exists(withSuffix(target, s), ec);
        if (!taken)
            break;
    }
    if (fs::exists(m_file, ec)) {
        fs::rename(m_file, target, ec);
        if (ec) {
            Log::Error("Prefs: could not move the unreadable settings database aside (" +
                       ec.message() + ")");
            return false;
        }
    }
    for (const char* s : companions) {
        const fs::path from = withSuffix(m_file, s);
        if (!fs::exists(from, ec))
            continue;
        fs::rename(from, withSuffix(target, s), ec);
        if (ec)
            fs::remove(from, ec);  // a stale journal must not meet the fresh database
    }
    Log::Error("Prefs: moved the unreadable settings database aside to " +
               target.filename().string() + "; starting with empty settings");
    return true;
}

// Applies the changes in one transaction, so a failure at any step leaves the stored settings as
// they were. On false the caller still holds the changes and can offer them again.
bool PrefsDatabase::Commit(const PrefChanges& changes) {
    if (changes.empty())
        return true;
    if (!m_db) {
        ++m_failedCommits;
        Report("no database",
               "Prefs: settings not saved (no database); changes kept for the next save");
        return false;
    }
    Statements& s = *m_stmts;

    auto rollback = [&] {
        // Autocommit is on exactly when no transaction is open, so this also makes the call before
        // BEGIN harmless in the usual case.
        if (sqlite3_get_autocommit(m_db))
            return;  // SQLite already rolled it back
        if (StepOnce(s.rollback.get()) != SQLITE_DONE)
            Log::Error(std::string("Prefs: rollback failed: ") + sqlite3_errmsg(m_db));
    };
    auto fail = [&](std::string_view step) {
        // The message and code are read first, because the resets and the rollback below replace
        // the connection's last error.
        const std::string detail = sqlite3_errmsg(m_db);
        const int code = sqlite3_extended_errcode(m_db);
        // A failed bind returns before StepOnce could clean up, leaving the statement with
        // pointers into `changes`.
        for (sqlite3_stmt* stmt : {s.upsert.get(), s.remove.get()}) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        rollback();
        ++m_failedCommits;
        Report(std::string(step) + " " + std::to_string(code),
               "Prefs: settings not saved (" + std::string(step) + ": " + detail +
                   "); changes kept for the next save; the same failure is not logged again "
                   "until a save succeeds");
        return false;
    };

    rollback();  // a transaction left open by an earlier failed rollback
    // BEGIN IMMEDIATE takes the write lock at once, so another writer shows up here, after the
    // busy timeout, and not halfway through the writes.
    if (StepOnce(s.begin.get()) != SQLITE_DONE)
        return fail("begin");
    // The clearing has to precede the writes, or it would delete the values just stored.
    if (changes.clearFirst && StepOnce(s.clear.get()) != SQLITE_DONE)
        return fail("clear");
    for (const auto& [key, value] : changes.values) {
        // A key without a value is deleted; deleting one that is not in the table succeeds too.
        sqlite3_stmt* stmt = value ? s.upsert.get() : s.remove.get();
        if (BindText(stmt, 1, key) != SQLITE_OK ||
            (value && BindValue(stmt, 2, *value) != SQLITE_OK))
            return fail("bind");
        if (StepOnce(stmt) != SQLITE_DONE)
            return fail(value ? "write" : "delete");
    }
    // A failed COMMIT can leave the transaction open, which the rollback in `fail` then ends.
    if (StepOnce(s.commit.get()) != SQLITE_DONE)
        return fail("commit");
    if (m_failedCommits > 0)
        Log::Info("Prefs: settings saved again after " + std::to_string(m_failedCommits) +
                  " failed saves");
    m_failedCommits = 0;
    // Forgetting the reported kinds lets a failure that returns after this success be logged
    // again.
    m_reported.clear();
    return true;
}

void PrefsDatabase::Report(const std::string& kind, const std::string& text) {
    // insert answers false in `second` for a kind already in the set, which keeps a save that
    // fails repeatedly from filling the log.
    if (m_reported.insert(kind).second)
        Log::Error(text);
}

}  // namespace lb
