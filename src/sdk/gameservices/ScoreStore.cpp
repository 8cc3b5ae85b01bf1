/*
 * Keeps the signed-in profile, score reports and achievement progress in one SQLite connection
 * that lives as long as the store. The constructor opens the file and creates the tables; if
 * either step fails it leaves the handle null. The queries and writes after that build a
 * short-lived statement, bind its values, step it and let scope exit finalise it. With a null
 * handle no statement gets prepared, so readers return empty results and writers return false
 * without a check of their own.
 */
#include "sdk/gameservices/ScoreStore.h"

#include <algorithm>

#include <sqlite3.h>

#include "engine/log/Log.h"

namespace lb {

namespace {
/// A prepared statement finalised when it goes out of scope.
class Statement {
public:
    // A null handle or a failed prepare leaves the statement null. Callers test the object before
    // they bind or step.
    Statement(sqlite3* db, const char* sql) {
        if (db && sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    // Finalising a null statement is a harmless no-op, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(m_stmt); }
    explicit operator bool() const { return m_stmt != nullptr; }
    // Parameter indexes start at 1, while the column indexes of the readers below start at 0.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before the step.
    void Bind(int i, const std::string& s) {
        sqlite3_bind_text(m_stmt, i, s.data(), int(s.size()), SQLITE_TRANSIENT);
    }
    void Bind(int i, int64_t v) { sqlite3_bind_int64(m_stmt, i, v); }
    void Bind(int i, double v) { sqlite3_bind_double(m_stmt, i, v); }
    int Step() { return sqlite3_step(m_stmt); }
    // The text is fetched before its byte count, so the count belongs to the UTF-8 form. A NULL
    // column becomes an empty string.
    std::string Text(int col) const {
        const auto* t = sqlite3_column_text(m_stmt, col);
        return t ? std::string(reinterpret_cast<const char*>(t),
                               size_t(sqlite3_column_bytes(m_stmt, col)))
                 : std::string();
    }
    int64_t Int(int col) const { return sqlite3_column_int64(m_stmt, col); }
    double Real(int col) const { return sqlite3_column_double(m_stmt, col); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};
}  // namespace

ScoreStore::ScoreStore(const std::filesystem::path& file) {
    // SQLite can hand back a handle even when opening fails, so it is closed before it is dropped.
    if (sqlite3_open(file.c_str(), &m_db) != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        Log::Error("Game services: cannot open the local score store");
        return;
    }
    // Waits up to 1000 ms for another connection's lock instead of failing at once.
    sqlite3_busy_timeout(m_db, 1000);
    // The chain stops at the first statement that fails. CHECK(id = 1) holds the profile table to
    // a single row, which is why SetSignedInPlayer can simply replace it.
    const bool ok = Exec("PRAGMA journal_mode=WAL") &&
                    Exec(
                        "CREATE TABLE IF NOT EXISTS profile(id INTEGER PRIMARY KEY CHECK(id = 1),"
                        " player TEXT NOT NULL)") &&
                    Exec(
                        "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, player TEXT NOT "
                        "NULL, score INTEGER NOT NULL, reported_at REAL NOT NULL)") &&
                    Exec("CREATE INDEX IF NOT EXISTS scores_board ON scores(board, score)") &&
                    Exec(
                        "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, percent "
                        "REAL NOT NULL, updated_at REAL NOT NULL)");
    if (!ok) {
        Log::Error("Game services: the local score store is unusable");
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

ScoreStore::~ScoreStore() {
    sqlite3_close(m_db);
}

bool ScoreStore::Exec(const char* sql) const {
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<std::string> ScoreStore::SignedInPlayer() const {
    Statement st(m_db, "SELECT player FROM profile WHERE id = 1");
    if (!st || st.Step() != SQLITE_ROW)
        return std::nullopt;
    std::string name = st.Text(0);
    // An empty stored name counts as nobody signed in.
    if (name.empty())
        return std::nullopt;
    return name;
}

bool ScoreStore::SetSignedInPlayer(const std::string& player) {
    // Only the INSERT has a parameter, so the name is bound only when it is not empty. Deleting
    // from an already empty table still succeeds, so signing out twice returns true.
    Statement st(m_db, player.empty() ? "DELETE FROM profile"
                                      : "INSERT OR REPLACE INTO profile(id, player) VALUES(1, ?)");
    if (!st)
        return false;
    if (!player.empty())
        st.Bind(1, player);
    return st.Step() == SQLITE_DONE;
}

bool ScoreStore::AddScore(const std::string& board, const std::string& player, int64_t score,
                          double at) {
    Statement st(m_db, "INSERT INTO scores(board, player, score, reported_at) VALUES(?, ?, ?, ?)");
    if (!st)
        return false;
    st.Bind(1, board);
    st.Bind(2, player);
    st.Bind(3, score);
    st.Bind(4, at);
    return st.Step() == SQLITE_DONE;
}

std::vector<ScoreRow> ScoreStore::TopScores(const std::string& board, int limit) const {
    std::vector<ScoreRow> rows;
    // Players with equal bests are ordered by their earliest report on this board, whatever its
    // score. If A reports 50 at time 1 and 90 at time 5, and B reports 90 at time 3, A is listed
    // first because 1 is before 3.
    Statement st(m_db,
                 "SELECT player, MAX(score) AS best FROM scores WHERE board = ? GROUP BY player "
                 "ORDER BY best DESC, MIN(reported_at) ASC LIMIT ?");
    if (!st)
        return rows;
    st.Bind(1, board);
    // SQLite reads a negative LIMIT as no limit, so a negative value is raised to 0 and yields no
    // rows.
    st.Bind(2, int64_t(std::max(0, limit)));
    while (st.Step() == SQLITE_ROW)
        rows.push_back({st.Text(0), st.Int(1)});
    return rows;
}

std::string ScoreStore::LatestBoard() const {
    // When two reports share a time, the higher rowid decides, which favours the row added later.
    Statement st(m_db, "SELECT board FROM scores ORDER BY reported_at DESC, rowid DESC LIMIT 1");
    if (!st || st.Step() != SQLITE_ROW)
        return "";
    return st.Text(0);
}

bool ScoreStore::SetProgress(const std::string& id, double percent, double at) {
    percent = std::clamp(percent, 0.0, 100.0);
    // The first report inserts the row and later ones update it. With 60 stored, a report of 40
    // keeps 60 but still moves updated_at to the new time.
    Statement st(
        m_db,
        "INSERT INTO achievements(id, percent, updated_at) VALUES(?, ?, ?) ON CONFLICT(id) "
        "DO UPDATE SET percent = MAX(percent, excluded.percent), updated_at = "
        "excluded.updated_at");
    if (!st)
        return false;
    st.Bind(1, id);
    st.Bind(2, percent);
    st.Bind(3, at);
    return st.Step() == SQLITE_DONE;
}

std::vector<AchievementRow> ScoreStore::Achievements() const {
    std::vector<AchievementRow> rows;
    Statement st(m_db, "SELECT id, percent FROM achievements ORDER BY percent DESC, id ASC");
    if (!st)
        return rows;
    // The table holds no display name, so the name is left empty here.
    while (st.Step() == SQLITE_ROW)
        rows.push_back({st.Text(0), st.Real(1), {}});
    return rows;
}

}  // namespace lb
