#include "engine/prefs/PrefsWriter.h"

#include <utility>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace lb {

PrefsWriter::PrefsWriter(std::unique_ptr<PrefsDatabase> db) : m_db(std::move(db)) {
    m_open = m_db->isOpen();
    m_thread = WorkerThread([this] { Run(); });
}

PrefsWriter::~PrefsWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.Join();
}

void PrefsWriter::Submit(PrefChanges changes) {
    {
        std::lock_guard lock(m_mutex);
        m_waiting.Then(std::move(changes));
        ++m_submitted;
    }
    m_wake.notify_one();
}

void PrefsWriter::Retry() {
    {
        std::lock_guard lock(m_mutex);
        if (m_submitted > m_taken)
            return;  // a commit is due anyway, and takes what a failed one kept
        if (!m_failing && m_finished == m_taken)
            return;  // nothing failed and nothing is on its way
        // The last commit failed, or the one on its way may: one more try after it.
        ++m_submitted;
    }
    m_wake.notify_one();
}

bool PrefsWriter::WaitForCommits() {
    std::unique_lock lock(m_mutex);
    const uint64_t target = m_submitted;
    m_done.wait(lock, [&] { return m_finished >= target; });
    return m_committed >= target;
}

std::optional<PrefMap> PrefsWriter::TakeLateLoaded() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_lateLoaded, std::nullopt);
}

size_t PrefsWriter::keptCount() const {
    std::lock_guard lock(m_mutex);
    return m_kept;
}

bool PrefsWriter::hasDatabase() const {
    std::lock_guard lock(m_mutex);
    return m_open;
}

void PrefsWriter::Run() {
#if defined(__linux__)
    // Below the frame thread, as a phone's background threads are: woken by a save, the writer
    // waits for a free core instead of taking the frame thread's.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
    for (;;) {
        uint64_t batch = 0;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stop || m_submitted > m_taken; });
            if (m_submitted == m_taken)
                return;  // stopping, and everything handed over has been tried
            // Everything waiting goes into one commit, after what a failed one kept.
            m_carried.Then(std::exchange(m_waiting, {}));
            batch = m_taken = m_submitted;
        }
        const bool ok = CommitCarried();
        if (ok)
            m_carried = {};
        {
            std::lock_guard lock(m_mutex);
            m_finished = batch;
            if (ok)
                m_committed = batch;
            m_failing = !ok;
            m_kept = m_carried.size();
        }
        m_done.notify_all();
    }
}

bool PrefsWriter::CommitCarried() {
    if (!m_db->isOpen() && !m_carried.empty()) {
        if (std::optional<PrefMap> loaded = m_db->Open()) {
            std::lock_guard lock(m_mutex);
            m_lateLoaded = std::move(loaded);
            m_open = true;
        }
    }
    return m_db->Commit(m_carried);
}

}  // namespace lb
