#pragma once
// PrefsWriter: the thread that commits stored settings, so that no frame waits on a sync.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/WorkerThread.h"
#include "engine/prefs/PrefChanges.h"
#include "engine/prefs/PrefsDatabase.h"

namespace lb {

/// Owns the settings database once the store has loaded it, and commits the changes handed to
/// it in order on a thread of its own. Changes handed over while a commit is on its way are
/// folded into the next commit (a slow sync costs one commit, not one per save). A failed
/// commit keeps its changes and is tried again with the next hand-over (or Retry); nothing
/// leaves the writer without a commit. Destroying the writer commits what was handed over.
class PrefsWriter {
public:
    explicit PrefsWriter(std::unique_ptr<PrefsDatabase> db);
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    /// Hands `changes` over to be committed after those handed over before; returns at once.
    void Submit(PrefChanges changes);
    /// After a failed commit, asks for another try of the changes it kept; else nothing.
    void Retry();
    /// Waits until everything handed over so far has been committed or its commit has failed;
    /// true when it was all committed (durable).
    bool WaitForCommits();

    /// The settings read when the database opened late (it could not be opened at first and a
    /// later commit opened it), once; none otherwise.
    std::optional<PrefMap> TakeLateLoaded();
    /// Keys the last commit failed to write and keeps for the next one (0 after a success).
    size_t keptCount() const;
    /// True while the database is open.
    bool hasDatabase() const;

private:
    void Run();
    /// Commits `m_carried` on the writer thread, opening the database first when needed.
    bool CommitCarried();

    std::unique_ptr<PrefsDatabase> m_db;  // the writer thread's alone once it runs
    PrefChanges m_carried;                // the writer thread's: what the next commit holds

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;  // something handed over, or stop
    std::condition_variable m_done;  // a commit finished
    PrefChanges m_waiting;           // handed over, not yet taken by the writer
    uint64_t m_submitted = 0;        // hand-overs (Submit and Retry) so far
    uint64_t m_taken = 0;            // the last hand-over the writer took
    uint64_t m_finished = 0;         // the last hand-over whose commit finished
    uint64_t m_committed = 0;        // the last hand-over whose commit succeeded
    size_t m_kept = 0;               // keys in m_carried after a failed commit
    bool m_failing = false;          // the last commit failed
    bool m_open = false;             // the database is open
    bool m_stop = false;
    std::optional<PrefMap> m_lateLoaded;
    WorkerThread m_thread;
};

}  // namespace lb
