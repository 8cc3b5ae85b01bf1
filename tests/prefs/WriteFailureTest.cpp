// Stored settings on a full disk, a failing device and a read-only folder, through a SQLite
// file system that refuses writes: the game's changes stay readable and pending, each kind of
// failure is logged once, and the first save that can write commits all of them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "support/EngineFixture.h"
#include "support/FailingVfs.h"

namespace lb {
namespace {

/// A save that is done once it is committed (or failed): true when durable.
bool SaveNow() {
    Prefs::Save();
    return Prefs::WaitForCommits();
}

class WriteFailureTest : public test::EngineTest {
protected:
    WriteFailureTest() { Restart(); }  // the settings now open through the failing file system
    ~WriteFailureTest() override { m_engine.reset(); }  // before the file system goes

    /// Log entries containing `text`.
    int Count(std::string_view text) const {
        int n = 0;
        for (const LogEntry& e : m_engine->log().Entries())
            n += e.text.find(text) != std::string::npos;
        return n;
    }

    test::FailingVfs m_vfs;
};

TEST_F(WriteFailureTest, FailedWritesKeepEveryChangeLogOnceAndAllLandWhenWritesWorkAgain) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {{SQLITE_FULL, "disk full"},
                          {SQLITE_IOERR_WRITE, "write error"},
                          {SQLITE_IOERR_FSYNC, "sync error"}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = "MapInfo" + std::to_string(round++);
        Prefs::SetString("old", "kept");
        ASSERT_TRUE(SaveNow());
        m_engine->log().ClearEntries();

        m_vfs.FailWrites(c.code);
        for (int move = 1; move <= 3; ++move) {
            Prefs::SetString(key, "game after move " + std::to_string(move));
            Prefs::SetInt("BestScore", 100 * move);
            EXPECT_FALSE(SaveNow());
        }
        Prefs::DeleteKey("old");
        EXPECT_FALSE(SaveNow());
        EXPECT_GT(m_vfs.refused(), 0);
        EXPECT_EQ(1, Count("settings not saved")) << "one line for one kind of failure";
        EXPECT_EQ(3u, m_engine->prefs().pendingCount());
        EXPECT_EQ("game after move 3", Prefs::GetString(key));

        m_vfs.FailWrites(0);
        EXPECT_TRUE(SaveNow());
        EXPECT_EQ(1, Count("settings saved again after 4 failed saves"));
        EXPECT_EQ(0u, m_engine->prefs().pendingCount());
        Restart();
        EXPECT_EQ("game after move 3", Prefs::GetString(key));
        EXPECT_EQ(300, Prefs::GetInt("BestScore"));
        EXPECT_FALSE(Prefs::HasKey("old"));
    }
}

TEST_F(WriteFailureTest, EachKindOfFailureIsLoggedOnceUntilASaveSucceeds) {
    Prefs::SetInt("a", 1);
    m_vfs.FailWrites(SQLITE_FULL);
    EXPECT_FALSE(SaveNow());
    EXPECT_FALSE(SaveNow());
    m_vfs.FailWrites(SQLITE_IOERR_WRITE);
    EXPECT_FALSE(SaveNow());
    EXPECT_FALSE(SaveNow());
    EXPECT_EQ(2, Count("settings not saved"));
    m_vfs.FailWrites(0);
    EXPECT_TRUE(SaveNow());
    // A new failure after the success is news again.
    Prefs::SetInt("a", 2);
    m_vfs.FailWrites(SQLITE_FULL);
    EXPECT_FALSE(SaveNow());
    EXPECT_EQ(3, Count("settings not saved"));
}

TEST_F(WriteFailureTest, AReadOnlyFolderPlaysWithSettingsInMemoryAndSaysSo) {
    Prefs::SetInt("BestScore", 930);
    ASSERT_TRUE(SaveNow());
    m_vfs.SetReadOnly(true);

    // The stored settings are read; changes live in memory, and the log says so once.
    Restart();
    EXPECT_EQ(930, Prefs::GetInt("BestScore"));
    EXPECT_EQ(1, Count("read-only"));
    EXPECT_EQ(1, Count("kept in memory"));
    Prefs::SetInt("BestScore", 1200);
    EXPECT_FALSE(SaveNow());
    EXPECT_FALSE(SaveNow());
    EXPECT_EQ(1200, Prefs::GetInt("BestScore"));
    EXPECT_EQ(1, Count("settings not saved"));

    // With no database at all, nothing can be created: memory only, said once.
    m_engine.reset();
    std::filesystem::remove(m_dir.path() / "prefs.sqlite");
    Restart();
    EXPECT_FALSE(m_engine->prefs().hasDatabase());
    EXPECT_EQ(1, Count("kept in memory"));
    Prefs::SetInt("IsShownTutorial", 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(SaveNow());
    EXPECT_EQ(1, Prefs::GetInt("IsShownTutorial"));
    EXPECT_EQ(1, Count("settings not saved"));
}

// A folder the game may not write, holding a database closed cleanly (no write-ahead log left
// beside it, and no room to make its index): the settings are read all the same, from a copy.
TEST_F(WriteFailureTest, AReadOnlyDataFolderStillReadsTheStoredSettings) {
    Prefs::SetInt("BestScore", 930);
    Prefs::SetString("MapInfo", "the game in progress");
    ASSERT_TRUE(SaveNow());
    m_engine.reset();
    ASSERT_FALSE(std::filesystem::exists(m_dir.path() / "prefs.sqlite-wal"));
    m_vfs.SetReadOnlyFolder(m_dir.path().string());

    Restart();
    EXPECT_EQ(930, Prefs::GetInt("BestScore"));
    EXPECT_EQ("the game in progress", Prefs::GetString("MapInfo"));
    EXPECT_TRUE(m_engine->prefs().readOnly());
    EXPECT_EQ(1, Count("read from a copy"));
    Prefs::SetInt("BestScore", 1200);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(SaveNow());
    EXPECT_EQ(1200, Prefs::GetInt("BestScore"));
    EXPECT_EQ(1, Count("settings not saved"));

    // Writable again at the next start: what this run changed was never written.
    m_engine.reset();
    m_vfs.SetReadOnlyFolder("");
    Restart();
    EXPECT_FALSE(m_engine->prefs().readOnly());
    EXPECT_EQ(930, Prefs::GetInt("BestScore"));
}

}  // namespace
}  // namespace lb
