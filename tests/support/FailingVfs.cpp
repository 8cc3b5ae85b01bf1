/*
 * Each file SQLite opens gets a header of ours in front of the real file's own memory, and a
 * method table that looks at the owner's switches before passing a call on. Writes, truncations
 * and syncs can be answered with an error instead, and a sync that gets through may first wait on
 * a hold and then sleep. Open files point back to their FailingVfs, so it must outlive every
 * connection opened through it. m_holdMutex guards the hold, the count of waiting syncs and the
 * read-only folder; the other switches and counters are atomics.
 */
#include "support/FailingVfs.h"

#include <thread>

namespace lb::test {

/// An open file: our header, the real file system's file right behind it.
struct FailingVfs::File {
    // Must stay the first member: SQLite hands back only the sqlite3_file pointer, and Of() casts
    // it straight to a File.
    sqlite3_file base;
    FailingVfs* owner;
    bool inReadOnlyFolder;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    // Holds and slows a sync as the owner says.
    void Sync() {
        ++owner->m_syncs;
        {
            // With no hold the wait returns without giving up the lock, so a sync that is not held
            // back never shows up in syncsHeld().
            std::unique_lock lock(owner->m_holdMutex);
            ++owner->m_held;
            owner->m_holdReleased.wait(lock, [&] { return !owner->m_hold; });
            --owner->m_held;
        }
        // Slept after the mutex is released, so slow syncs on several threads overlap and the hold
        // can still be changed meanwhile.
        if (const long long us = owner->m_syncDelayUs; us > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(us));
    }
    // The failure to answer a write with, or 0.
    int Refusal() {
        const int code = owner->m_failCode;
        if (code != 0)
            ++owner->m_refused;
        return code;
    }
};

sqlite3_file* FailingVfs::Real(sqlite3_file* f) {
    return File::Of(f)->real();
}

// SQLite calls these by position, so the entries must keep the field order of sqlite3_io_methods.
// Version 3 tells it that the shared-memory and fetch entries are there.
const sqlite3_io_methods FailingVfs::kMethods = {
    3,
    [](sqlite3_file* f) { return Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : 0; },
    [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), out, n, at);
    },
    [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
        if (const int code = File::Of(f)->Refusal())
            return code;
        return Real(f)->pMethods->xWrite(Real(f), data, n, at);
    },
    [](sqlite3_file* f, sqlite3_int64 size) {
        if (const int code = File::Of(f)->Refusal())
            return code;
        return Real(f)->pMethods->xTruncate(Real(f), size);
    },
    [](sqlite3_file* f, int flags) {
        // SQLITE_FULL is reported as a failed sync; other codes pass unchanged. A refused sync
        // returns before Sync(), so it counts in refused() but not in syncs().
        if (const int code = File::Of(f)->Refusal())
            return code == SQLITE_FULL ? SQLITE_IOERR_FSYNC : code;
        File::Of(f)->Sync();
        return Real(f)->pMethods->xSync(Real(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    },
    [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); },
    [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        if (File::Of(f)->inReadOnlyFolder)
            return SQLITE_CANTOPEN;  // the index file cannot be made beside the database
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    },
    [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), at, n, out);
    },
    [](sqlite3_file* f, sqlite3_int64 at, void* p) {
        return Real(f)->pMethods->xUnfetch(Real(f), at, p);
    },
};

int FailingVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                     int* outFlags) {
    auto* self = static_cast<FailingVfs*>(vfs->pAppData);
    File* f = File::Of(file);
    f->base.pMethods = nullptr;
    f->owner = self;
    f->inReadOnlyFolder = self->InReadOnlyFolder(name);
    // READWRITE with CREATE (0x6) becomes READONLY (0x1) and the other bits stay. Dropping CREATE
    // makes a missing file fail to open.
    if ((self->m_readOnly || f->inReadOnlyFolder) && (flags & SQLITE_OPEN_READWRITE)) {
        flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        flags |= SQLITE_OPEN_READONLY;
    }
    const int rc = self->m_real->xOpen(self->m_real, name, f->real(), flags, outFlags);
    // The methods are set even on failure when the real file has them: SQLite then closes it.
    if (f->real()->pMethods)
        f->base.pMethods = &kMethods;
    return rc;
}

FailingVfs::FailingVfs() {
    m_real = sqlite3_vfs_find(nullptr);
    m_vfs = *m_real;
    m_vfs.zName = "lb-failing";
    // SQLite allocates this many bytes per open file: our header, then the room the real file
    // system asks for, which real() points to.
    m_vfs.szOsFile = int(sizeof(File)) + m_real->szOsFile;
    m_vfs.pAppData = this;
    m_vfs.xOpen = &FailingVfs::Open;
    // Deleting files is a write to the folder too.
    m_vfs.xDelete = [](sqlite3_vfs* vfs, const char* name, int syncDir) {
        auto* self = static_cast<FailingVfs*>(vfs->pAppData);
        if (self->m_readOnly || self->InReadOnlyFolder(name))
            return SQLITE_IOERR_DELETE;
        return self->m_real->xDelete(self->m_real, name, syncDir);
    };
    sqlite3_vfs_register(&m_vfs, 1);
}

void FailingVfs::SetReadOnlyFolder(std::string folder) {
    std::lock_guard lock(m_holdMutex);
    m_readOnlyFolder = std::move(folder);
}

// A null name, as SQLite passes for temporary files, is in no folder. The empty check matters
// because every name starts with an empty prefix.
bool FailingVfs::InReadOnlyFolder(const char* name) const {
    std::lock_guard lock(m_holdMutex);
    return name && !m_readOnlyFolder.empty() &&
           std::string_view(name).starts_with(m_readOnlyFolder);
}

void FailingVfs::HoldSyncs(bool on) {
    {
        std::lock_guard lock(m_holdMutex);
        m_hold = on;
    }
    m_holdReleased.notify_all();
}

int FailingVfs::syncsHeld() const {
    std::lock_guard lock(m_holdMutex);
    return m_held;
}

FailingVfs::~FailingVfs() {
    // Unregistered before m_vfs goes away, since SQLite keeps a pointer to it; the real file
    // system then becomes the default again.
    sqlite3_vfs_unregister(&m_vfs);
    sqlite3_vfs_register(m_real, 1);
}

}  // namespace lb::test
