// sync-trace: an LD_PRELOAD library that records, for files whose path contains
// LB_SYNC_TRACE_MATCH (default "prefs.sqlite"), every open, write, truncation, sync and
// unlink, and every flush of standard output (one drive answer each), in the order they
// happen, to the file LB_SYNC_TRACE. scripts/durability-check rebuilds from it what a power
// cut would leave on disk at each answer.
//
// Records: a header {u32 kind, i32 file, i64 offset, i64 length} and `length` bytes of data
// (written bytes for WRITE, the path for OPEN and UNLINK).
//
// LB_SYNC_TRACE_DELAY_MS=N makes every sync of a traced file take N ms longer (slow flash), so
// that an answer that does not wait for its sync goes out before it.
//
// LB_SYNC_TRACE_SKIP=N, for the check's self-test only: every Nth sync of a traced file is
// not done (it answers success), as a build that answers before its sync would behave.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

enum { OPEN = 1, WRITE = 2, TRUNCATE = 3, SYNC = 4, UNLINK = 5, ANSWER = 6, SKIPPED = 7 };
enum { MAX_FDS = 4096 };

struct Header {
    uint32_t kind;
    int32_t fd;
    int64_t offset;
    int64_t length;
};

static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
static int g_trace = -1;
static const char* g_match = "prefs.sqlite";
static long g_skipEvery = 0;
static long g_delayMs = 0;
static long g_syncs = 0;
static char g_traced[MAX_FDS];

static void Init(void) __attribute__((constructor));
static void Init(void) {
    const char* path = getenv("LB_SYNC_TRACE");
    if (!path || !*path)
        return;
    if (getenv("LB_SYNC_TRACE_MATCH") && *getenv("LB_SYNC_TRACE_MATCH"))
        g_match = getenv("LB_SYNC_TRACE_MATCH");
    if (getenv("LB_SYNC_TRACE_SKIP"))
        g_skipEvery = atol(getenv("LB_SYNC_TRACE_SKIP"));
    if (getenv("LB_SYNC_TRACE_DELAY_MS"))
        g_delayMs = atol(getenv("LB_SYNC_TRACE_DELAY_MS"));
    g_trace =
        (int)syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

static void Put(const void* data, size_t n) {
    const char* p = data;
    while (n > 0) {
        const long w = syscall(SYS_write, g_trace, p, n);
        if (w <= 0)
            return;
        p += w;
        n -= (size_t)w;
    }
}

// Appends one record; the caller holds g_lock.
static void Record(uint32_t kind, int fd, int64_t offset, const void* data, int64_t length) {
    if (g_trace < 0)
        return;
    struct Header h = {kind, fd, offset, length};
    Put(&h, sizeof h);
    if (length > 0)
        Put(data, (size_t)length);
}

static int Traced(int fd) {
    return g_trace >= 0 && fd >= 0 && fd < MAX_FDS && g_traced[fd];
}

// The next definition of `name` (the C library's), looked up once.
#define REAL(name)                        \
    static __typeof__(&name) real = NULL; \
    if (!real)                            \
        real = (__typeof__(&name))dlsym(RTLD_NEXT, #name);

static int Opened(int fd, const char* path, int flags) {
    if (g_trace < 0 || fd < 0 || fd >= MAX_FDS || !path)
        return fd;
    pthread_mutex_lock(&g_lock);
    g_traced[fd] = strstr(path, g_match) != NULL;
    if (g_traced[fd])
        Record(OPEN, fd, flags, path, (int64_t)strlen(path));
    pthread_mutex_unlock(&g_lock);
    return fd;
}

static mode_t ModeOf(int flags, va_list ap) {
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(ap, int) : 0;
}

int open(const char* path, int flags, ...) {
    REAL(open);
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeOf(flags, ap);
    va_end(ap);
    return Opened(real(path, flags, mode), path, flags);
}

int open64(const char* path, int flags, ...) {
    REAL(open64);
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeOf(flags, ap);
    va_end(ap);
    return Opened(real(path, flags, mode), path, flags);
}

int openat(int dir, const char* path, int flags, ...) {
    REAL(openat);
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeOf(flags, ap);
    va_end(ap);
    return Opened(real(dir, path, flags, mode), path, flags);
}

int openat64(int dir, const char* path, int flags, ...) {
    REAL(openat64);
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeOf(flags, ap);
    va_end(ap);
    return Opened(real(dir, path, flags, mode), path, flags);
}

int close(int fd) {
    REAL(close);
    if (fd >= 0 && fd < MAX_FDS && g_traced[fd]) {
        pthread_mutex_lock(&g_lock);
        g_traced[fd] = 0;
        pthread_mutex_unlock(&g_lock);
    }
    return real(fd);
}

static ssize_t Wrote(int fd, const void* data, ssize_t n, int64_t offset) {
    if (n > 0 && Traced(fd)) {
        pthread_mutex_lock(&g_lock);
        Record(WRITE, fd, offset, data, n);
        pthread_mutex_unlock(&g_lock);
    }
    return n;
}

ssize_t pwrite(int fd, const void* data, size_t n, off_t offset) {
    REAL(pwrite);
    return Wrote(fd, data, real(fd, data, n, offset), offset);
}

ssize_t pwrite64(int fd, const void* data, size_t n, off64_t offset) {
    REAL(pwrite64);
    return Wrote(fd, data, real(fd, data, n, offset), offset);
}

ssize_t write(int fd, const void* data, size_t n) {
    REAL(write);
    if (!Traced(fd))
        return real(fd, data, n);
    const off_t at = lseek(fd, 0, SEEK_CUR);
    return Wrote(fd, data, real(fd, data, n), at);
}

static int Truncated(int fd, off_t size, int rc) {
    if (rc == 0 && Traced(fd)) {
        pthread_mutex_lock(&g_lock);
        Record(TRUNCATE, fd, size, NULL, 0);
        pthread_mutex_unlock(&g_lock);
    }
    return rc;
}

int ftruncate(int fd, off_t size) {
    REAL(ftruncate);
    return Truncated(fd, size, real(fd, size));
}

int ftruncate64(int fd, off64_t size) {
    REAL(ftruncate64);
    return Truncated(fd, size, real(fd, size));
}

// A sync of a traced file: recorded once it returned, or skipped (self-test).
static int Synced(int fd, int (*real)(int)) {
    if (!Traced(fd))
        return real(fd);
    pthread_mutex_lock(&g_lock);
    const int skip = g_skipEvery > 0 && ++g_syncs % g_skipEvery == 0;
    if (skip)
        Record(SKIPPED, fd, 0, NULL, 0);
    pthread_mutex_unlock(&g_lock);
    if (skip)
        return 0;
    if (g_delayMs > 0) {
        const struct timespec delay = {g_delayMs / 1000, (g_delayMs % 1000) * 1000000L};
        nanosleep(&delay, NULL);
    }
    const int rc = real(fd);
    if (rc == 0) {
        pthread_mutex_lock(&g_lock);
        Record(SYNC, fd, 0, NULL, 0);
        pthread_mutex_unlock(&g_lock);
    }
    return rc;
}

int fsync(int fd) {
    REAL(fsync);
    return Synced(fd, real);
}

int fdatasync(int fd) {
    REAL(fdatasync);
    return Synced(fd, real);
}

static int Unlinked(const char* path, int rc) {
    if (rc == 0 && g_trace >= 0 && path && strstr(path, g_match)) {
        pthread_mutex_lock(&g_lock);
        Record(UNLINK, -1, 0, path, (int64_t)strlen(path));
        pthread_mutex_unlock(&g_lock);
    }
    return rc;
}

int unlink(const char* path) {
    REAL(unlink);
    return Unlinked(path, real(path));
}

int unlinkat(int dir, const char* path, int flags) {
    REAL(unlinkat);
    return Unlinked(path, real(dir, path, flags));
}

// The drive loop writes each answer to standard output and flushes it: the first flush after
// written bytes is the moment the answer goes out. The record holds its first bytes.
static char g_out[256];
static size_t g_outBytes = 0;

static void Out(const void* data, size_t n) {
    if (g_trace < 0 || n == 0)
        return;
    pthread_mutex_lock(&g_lock);
    const size_t room = sizeof g_out - g_outBytes;
    memcpy(g_out + g_outBytes, data, n < room ? n : room);
    g_outBytes += n < room ? n : room;
    if (g_outBytes == 0)
        g_outBytes = 1;
    pthread_mutex_unlock(&g_lock);
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    REAL(fwrite);
    if (stream == stdout)
        Out(data, size * count);
    return real(data, size, count, stream);
}

int fflush(FILE* stream) {
    REAL(fflush);
    if (stream == stdout && g_trace >= 0) {
        pthread_mutex_lock(&g_lock);
        if (g_outBytes > 0)
            Record(ANSWER, 1, 0, g_out, (int64_t)g_outBytes);
        g_outBytes = 0;
        pthread_mutex_unlock(&g_lock);
    }
    return real(stream);
}
