// Stored settings: persistence across restarts, types, deletes, unreadable files, failed saves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

/// A save that is done once it is committed (or failed): true when durable.
bool SaveNow() {
    Prefs::Save();
    return Prefs::WaitForCommits();
}

namespace fs = std::filesystem;

/// A second connection to the settings file, as another process would hold it.
class Connection {
public:
    explicit Connection(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &m_db), SQLITE_OK);
        // Waits up to a second for a lock held by the engine instead of failing at once with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(m_db, 1000);
    }
    ~Connection() { sqlite3_close(m_db); }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        // SQLite allocates the message and the caller frees it; freeing null when there was no
        // error does nothing.
        sqlite3_free(error);
    }
    /// The first column of every row of `sql`, as text.
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        // Ends at the last row and equally on an error, in which case the rows read so far are
        // returned.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            // The text belongs to the statement and lasts only until the next step, so it is
            // copied. SQL NULL comes back as a null pointer and is shown as "NULL".
            out.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // when the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class PrefsStoreTest : public test::EngineTest {
protected:
    // Fetched anew on each call, because the tests destroy and recreate the engine; a kept
    // reference would dangle.
    PrefsStore& store() { return m_engine->prefs(); }
    fs::path dbPath() const { return m_dir.path() / "prefs.sqlite"; }
    bool Logged(std::string_view text) const { return m_engine->log().Contains(text); }
    /// Stops the engine and removes the settings file it made, to lay down another.
    void StopWithoutDatabase() {
        // The engine goes first so that its connection is closed. The side files go with the
        // database, as a leftover -wal could be mistaken for part of the next one.
        m_engine.reset();
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(dbPath().string() + suffix);
    }
    /// Files in the data folder whose name starts with `prefix`.
    std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(m_dir.path()))
            if (e.path().filename().string().rfind(prefix, 0) == 0)
                out.push_back(e.path());
        return out;
    }
};

TEST_F(PrefsStoreTest, SavedValuesSurviveRestartWithTheirSqlTypes) {
    Prefs::SetInt("count", -42);
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetString("UserData", "eyJhIjoxfQ==");
    EXPECT_TRUE(SaveNow());
    EXPECT_EQ(store().pendingCount(), 0u);

    Restart();
    EXPECT_EQ(Prefs::GetInt("count"), -42);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Prefs::GetString("UserData"), "eyJhIjoxfQ==");

    Connection db(dbPath());
    EXPECT_EQ(db.Column("SELECT typeof(value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"text", "integer", "real"}));
    EXPECT_EQ(db.Column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(PrefsStoreTest, UnsavedChangesAreLostOnRestart) {
    Prefs::SetInt("kept", 1);
    Prefs::SetInt("gone", 1);
    ASSERT_TRUE(SaveNow());
    Prefs::SetInt("kept", 2);
    Prefs::DeleteKey("gone");
    Prefs::SetString("new", "x");
    EXPECT_EQ(Prefs::GetInt("kept"), 2);  // reads see unsaved writes

    Restart();
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
    EXPECT_TRUE(Prefs::HasKey("gone"));
    EXPECT_FALSE(Prefs::HasKey("new"));
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllReachTheDisk) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetInt("c", 3);
    ASSERT_TRUE(SaveNow());
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", 9), 9);
    Prefs::DeleteKey("never-there");  // harmless
    ASSERT_TRUE(SaveNow());
    Restart();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));

    Prefs::DeleteAll();
    Prefs::SetInt("c", 30);  // written after the clear: survives it
    EXPECT_FALSE(Prefs::HasKey("b"));
    ASSERT_TRUE(SaveNow());
    Restart();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetInt("c"), 30);
}

TEST_F(PrefsStoreTest, ReadingAnotherTypeGivesTheDefault) {
    Prefs::SetInt("i", 5);
    Prefs::SetFloat("f", 1.5f);
    Prefs::SetString("s", "12");
    ASSERT_TRUE(SaveNow());
    Restart();  // the same answers from loaded values as from written ones
    EXPECT_EQ(Prefs::GetInt("s", 7), 7);
    EXPECT_EQ(Prefs::GetInt("f", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("i", "none"), "none");
    EXPECT_TRUE(Prefs::HasKey("s"));

    Prefs::SetInt("s", 3);  // a write replaces the type
    EXPECT_EQ(Prefs::GetInt("s"), 3);
    EXPECT_EQ(Prefs::GetString("s", "none"), "none");
    EXPECT_EQ(store().Get("s"), PrefValue(3));
    EXPECT_EQ(store().Get("missing"), std::nullopt);
}

TEST_F(PrefsStoreTest, SqlMetacharactersAndUnicodeAreStoredVerbatim) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"it's", "a 'quoted' value"},
        {"x\"); DROP TABLE prefs; --", "'); DELETE FROM prefs; --"},
        {"%_*?[]", "?1 ?2 :name @p $v"},
        {"한국어 키", "ภาษาไทย 中文"},
        {"", "empty key"},
        {"multi\nline", "tab\tand\nnewline"},
    };
    for (const auto& [key, value] : cases)
        Prefs::SetString(key, value);
    ASSERT_TRUE(SaveNow());
    Restart();
    for (const auto& [key, value] : cases)
        EXPECT_EQ(Prefs::GetString(key, "<absent>"), value);
    Connection db(dbPath());
    EXPECT_EQ(db.Column("SELECT count(*) FROM prefs"),
              std::vector<std::string>{std::to_string(cases.size())});
}

TEST_F(PrefsStoreTest, StoredIntsOutOfRangeAndNullsAreIgnoredNotFatal) {
    StopWithoutDatabase();
    {
        Connection db(dbPath());
        // The value column has no declared type, so SQLite keeps each value in the type it was
        // inserted with.
        db.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value NOT NULL)");
        // 9000000000 is beyond the 32-bit maximum of 2147483647. The NULL key is accepted because
        // SQLite lets a primary key that is not an INTEGER one hold NULL, so the loader can really
        // meet such a row.
        db.Exec("INSERT INTO prefs VALUES('big', 9000000000), ('ok', 4), (NULL, 1)");
    }
    Restart();
    EXPECT_FALSE(Prefs::HasKey("big"));
    EXPECT_EQ(Prefs::GetInt("ok"), 4);
    EXPECT_TRUE(Logged("integer out of range"));
}

// Whatever is unreadable is moved aside, kept byte for byte, and a fresh store takes over.
TEST_F(PrefsStoreTest, UnreadableDatabaseIsMovedAsideAndAFreshStoreWorks) {
    std::string wrongSchema;
    StopWithoutDatabase();
    {
        Connection db(dbPath());
        db.Exec("CREATE TABLE prefs(name TEXT, data BLOB)");
    }
    wrongSchema = ReadAll(dbPath());
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", std::string(4096, '\x5a') + "not a database"},
        {"short garbage", "hello"},
        {"wrong schema", wrongSchema},
    };
    std::vector<std::string> keptCopies;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        m_engine.reset();
        WriteAll(dbPath(), bytes);
        Restart();
        EXPECT_TRUE(
            Logged("moved the unreadable settings database aside to prefs.sqlite.corrupt-"));
        EXPECT_FALSE(Prefs::HasKey("anything"));
        Prefs::SetInt("fresh", 1);
        EXPECT_TRUE(SaveNow());
        Restart();
        EXPECT_EQ(Prefs::GetInt("fresh"), 1);
        keptCopies.push_back(bytes);
        Prefs::DeleteAll();
        ASSERT_TRUE(SaveNow());
    }
    // Every unreadable file is still there under its own name, even within the same second.
    std::vector<std::string> found;
    for (const auto& p : FilesStartingWith("prefs.sqlite.corrupt-"))
        if (p.string().find("-wal") == std::string::npos &&
            p.string().find("-shm") == std::string::npos)
            found.push_back(ReadAll(p));
    std::sort(found.begin(), found.end());
    std::sort(keptCopies.begin(), keptCopies.end());
    ASSERT_EQ(found.size(), keptCopies.size());
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].size(), keptCopies[i].size());
        EXPECT_TRUE(found[i] == keptCopies[i]) << "moved-aside copy " << i << " differs";
    }
}

TEST_F(PrefsStoreTest, SaveBlockedByAnotherWriterKeepsChangesForTheNextSave) {
    Prefs::SetInt("before", 1);
    ASSERT_TRUE(SaveNow());
    auto other = std::make_unique<Connection>(dbPath());
    other->Exec("BEGIN EXCLUSIVE");

    Prefs::SetInt("score", 120);
    Prefs::DeleteKey("before");
    m_engine->log().ClearEntries();
    EXPECT_FALSE(SaveNow());
    EXPECT_TRUE(Logged("settings not saved"));
    EXPECT_EQ(store().pendingCount(), 2u);
    EXPECT_EQ(Prefs::GetInt("score"), 120);

    other->Exec("COMMIT");
    other.reset();
    EXPECT_TRUE(SaveNow());
    EXPECT_EQ(store().pendingCount(), 0u);
    Restart();
    EXPECT_EQ(Prefs::GetInt("score"), 120);
    EXPECT_FALSE(Prefs::HasKey("before"));
}

// A statement that makes SQLite roll the transaction back by itself: nothing half-written,
// no stray ROLLBACK error, and the next Save starts a clean transaction.
TEST_F(PrefsStoreTest, TransactionRolledBackBySqliteLeavesNothingHalfWritten) {
    Connection other(dbPath());
    other.Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'b' "
        "BEGIN SELECT RAISE(ROLLBACK, 'refused'); END");
    Prefs::SetInt("a", 1);  // written first (keys go in order), then undone
    Prefs::SetInt("b", 2);
    EXPECT_FALSE(SaveNow());
    EXPECT_TRUE(Logged("refused"));
    EXPECT_FALSE(Logged("rollback failed"));
    EXPECT_EQ(other.Column("SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});

    other.Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(SaveNow());
    EXPECT_EQ(other.Column("SELECT key FROM prefs ORDER BY key"),
              (std::vector<std::string>{"a", "b"}));
}

// A database that cannot be opened at all is left alone; settings live in memory and the
// first Save that can open it merges them with what it holds.
TEST_F(PrefsStoreTest, UnopenableDatabaseRunsInMemoryUntilASaveCanOpenIt) {
    Prefs::SetInt("old", 7);
    ASSERT_TRUE(SaveNow());
    m_engine.reset();
    const fs::path moved = m_dir.path() / "moved.sqlite";
    fs::rename(dbPath(), moved);
    fs::create_directory(dbPath());  // a folder where the file should be
    Restart();
    EXPECT_FALSE(store().hasDatabase());
    EXPECT_TRUE(FilesStartingWith("prefs.sqlite.corrupt-").empty());
    Prefs::SetInt("new", 8);
    EXPECT_FALSE(SaveNow());
    EXPECT_EQ(Prefs::GetInt("new"), 8);

    fs::remove(dbPath());
    fs::rename(moved, dbPath());
    EXPECT_TRUE(SaveNow());
    EXPECT_EQ(Prefs::GetInt("old"), 7);  // loaded from the file when it opened
    Restart();
    EXPECT_EQ(Prefs::GetInt("old"), 7);
    EXPECT_EQ(Prefs::GetInt("new"), 8);
}

}  // namespace
}  // namespace lb
