// Stored settings are committed on a writer thread: a save returns while the disk syncs,
// saves that queue behind a slow sync become one commit, reads see the newest values at once,
// and waiting for the commits means the values are on disk.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "support/EngineFixture.h"
#include "support/FailingVfs.h"

namespace lb {
namespace {

using namespace std::chrono_literals;

class WriterThreadTest : public test::EngineTest {
protected:
    WriterThreadTest() {
        Restart();  // the settings now open through the shim
        // A first commit starts the write-ahead log (its header has a sync of its own): each
        // later commit then syncs once.
        Prefs::SetInt("started", 1);
        Prefs::Save();
        EXPECT_TRUE(Prefs::WaitForCommits());
    }
    ~WriterThreadTest() override {
        m_vfs.HoldSyncs(false);
        m_engine.reset();  // before the file system goes
    }
    /// Waits (bounded) until a sync is held: the writer is inside a commit.
    bool UntilASyncIsHeld() {
        for (int i = 0; i < 2000 && m_vfs.syncsHeld() == 0; ++i)
            std::this_thread::sleep_for(1ms);
        return m_vfs.syncsHeld() > 0;
    }
    /// What a fresh connection reads under `key` in the file now.
    std::string OnDisk(const std::string& key) {
        sqlite3* db = nullptr;
        sqlite3_open_v2((m_dir.path() / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY,
                        nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string value = "(none)";
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    test::FailingVfs m_vfs;
};

TEST_F(WriterThreadTest, SavesQueuedBehindASlowSyncAreCommittedTogetherInOrder) {
    m_vfs.HoldSyncs(true);
    Prefs::SetString("MapInfo", "move 1");
    Prefs::SetInt("BestScore", 10);
    Prefs::Save();  // returns with its commit stuck in the sync
    ASSERT_TRUE(UntilASyncIsHeld());
    const int syncsOfTheFirst = m_vfs.syncs();

    // Saves made meanwhile wait in memory; reads answer the newest values at once.
    for (int move = 2; move <= 5; ++move) {
        Prefs::SetString("MapInfo", "move " + std::to_string(move));
        Prefs::SetInt("BestScore", 10 * move);
        Prefs::Save();
        EXPECT_EQ("move " + std::to_string(move), Prefs::GetString("MapInfo"));
    }
    Prefs::DeleteKey("BestScore");
    Prefs::SetString("Later", "kept");
    Prefs::Save();

    // Waiting for the commits does not come back while the sync is held.
    auto waited = std::async(std::launch::async, [] { return Prefs::WaitForCommits(); });
    EXPECT_EQ(std::future_status::timeout, waited.wait_for(100ms));
    m_vfs.HoldSyncs(false);
    EXPECT_TRUE(waited.get());
    EXPECT_EQ("move 5", OnDisk("MapInfo"));
    EXPECT_EQ("(none)", OnDisk("BestScore"));
    EXPECT_EQ("kept", OnDisk("Later"));
    // The first commit and one for all six saves queued behind it: one WAL sync each.
    EXPECT_EQ(syncsOfTheFirst + 1, m_vfs.syncs());
}

TEST_F(WriterThreadTest, DeleteAllQueuedBehindASlowSyncEmptiesTheTableFirst) {
    Prefs::SetInt("old", 1);
    Prefs::Save();
    ASSERT_TRUE(Prefs::WaitForCommits());
    m_vfs.HoldSyncs(true);
    Prefs::SetInt("during", 2);
    Prefs::Save();
    ASSERT_TRUE(UntilASyncIsHeld());
    Prefs::SetInt("gone", 3);
    Prefs::Save();
    Prefs::DeleteAll();
    Prefs::SetInt("after", 4);
    Prefs::Save();
    m_vfs.HoldSyncs(false);
    ASSERT_TRUE(Prefs::WaitForCommits());
    for (const char* key : {"old", "during", "gone"})
        EXPECT_EQ("(none)", OnDisk(key)) << key;
    EXPECT_EQ("4", OnDisk("after"));
}

TEST_F(WriterThreadTest, WhatWasSavedIsCommittedWhenTheEngineStopsWithoutWaiting) {
    m_vfs.SetSyncDelay(20ms);
    for (int move = 1; move <= 5; ++move) {
        Prefs::SetString("MapInfo", "move " + std::to_string(move));
        Prefs::Save();
    }
    Prefs::SetString("Unsaved", "left to the quit");  // the clean quit commits it
    m_engine->SendQuit();
    m_engine.reset();
    EXPECT_EQ("move 5", OnDisk("MapInfo"));
    EXPECT_EQ("left to the quit", OnDisk("Unsaved"));
}

TEST_F(WriterThreadTest, AFailedCommitOfQueuedSavesIsRetriedWithTheNextAndLosesNothing) {
    m_vfs.HoldSyncs(true);
    Prefs::SetInt("a", 1);
    Prefs::Save();
    ASSERT_TRUE(UntilASyncIsHeld());
    m_vfs.FailWrites(SQLITE_IOERR_WRITE);  // the next commit fails
    Prefs::SetInt("b", 2);
    Prefs::Save();
    m_vfs.HoldSyncs(false);
    EXPECT_FALSE(Prefs::WaitForCommits());
    EXPECT_EQ(1u, m_engine->prefs().pendingCount());
    EXPECT_EQ("1", OnDisk("a"));
    EXPECT_EQ("(none)", OnDisk("b"));

    m_vfs.FailWrites(0);
    Prefs::SetInt("c", 3);
    Prefs::Save();
    EXPECT_TRUE(Prefs::WaitForCommits());
    EXPECT_EQ(0u, m_engine->prefs().pendingCount());
    EXPECT_EQ("2", OnDisk("b"));
    EXPECT_EQ("3", OnDisk("c"));
}

}  // namespace
}  // namespace lb
