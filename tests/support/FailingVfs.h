#pragma once
// FailingVfs: a SQLite file system over the default one that can refuse writes, open every
// file read-only or make syncs slow, as a full disk, a failing device, a read-only folder or a
// phone's flash would.

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace lb::test {

/// Registered as SQLite's default file system while it lives, so every connection opened
/// meanwhile goes through it. Each switch takes effect at once, on open files too.
class FailingVfs {
public:
    FailingVfs();
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    /// Every write, truncation and sync fails with `code` (SQLITE_FULL, SQLITE_IOERR_WRITE,
    /// ...); 0 lets them through again.
    void FailWrites(int code) { m_failCode = code; }
    /// Files open read-only, as in a folder the process may not write (a file that is not
    /// there cannot be created).
    void SetReadOnly(bool on) { m_readOnly = on; }
    /// Files under `folder` open as in a folder the process may not write: read-only, none
    /// created, and no write-ahead log index (SQLite keeps it in a file beside the database).
    /// An empty path ends it. Takes effect for files opened afterwards.
    void SetReadOnlyFolder(std::string folder);
    /// Writes refused so far.
    int refused() const { return m_refused; }
    /// Every sync takes `delay` longer, as slow flash would.
    void SetSyncDelay(std::chrono::microseconds delay) { m_syncDelayUs = delay.count(); }
    /// While held, syncs wait (before syncing) until the hold is released.
    void HoldSyncs(bool on);
    /// Syncs begun so far, and those waiting on the hold now.
    int syncs() const { return m_syncs; }
    int syncsHeld() const;

private:
    struct File;
    static sqlite3_file* Real(sqlite3_file* f);
    bool InReadOnlyFolder(const char* name) const;
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags);
    static const sqlite3_io_methods kMethods;

    sqlite3_vfs m_vfs{};
    sqlite3_vfs* m_real = nullptr;
    std::atomic<int> m_failCode{0};
    std::atomic<bool> m_readOnly{false};
    std::atomic<int> m_refused{0};
    std::atomic<long long> m_syncDelayUs{0};
    std::atomic<int> m_syncs{0};
    mutable std::mutex m_holdMutex;
    std::condition_variable m_holdReleased;
    bool m_hold = false;
    std::string m_readOnlyFolder;
    int m_held = 0;
};

}  // namespace lb::test
