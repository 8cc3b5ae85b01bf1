#pragma once
// FailingVfs: a SQLite file system over the default one that can refuse writes or open every
// file read-only, as a full disk, a failing device or a read-only folder would.

#include <sqlite3.h>

#include <atomic>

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
    /// Writes refused so far.
    int refused() const { return m_refused; }

private:
    struct File;
    static sqlite3_file* Real(sqlite3_file* f);
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags);
    static const sqlite3_io_methods kMethods;

    sqlite3_vfs m_vfs{};
    sqlite3_vfs* m_real = nullptr;
    std::atomic<int> m_failCode{0};
    std::atomic<bool> m_readOnly{false};
    std::atomic<int> m_refused{0};
};

}  // namespace lb::test
