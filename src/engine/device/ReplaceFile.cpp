#include "engine/device/ReplaceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lb {

namespace {

bool Fail(std::string* why, const char* step) {
    if (why)
        *why = std::string(step) + ": " + std::strerror(errno);
    return false;
}

/// Writes all of `bytes` to `fd`, going on after short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

/// Makes the folder's entries (a rename into it) durable. A file system that cannot sync a
/// folder (EINVAL) keeps its entries by other means.
bool SyncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

}  // namespace

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string* why) {
    std::filesystem::path tmp = path;
    tmp += ".part";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(why, "create");
    // The content reaches the disk before the name points at it: a rename of an unsynced
    // file can survive a power cut that its data does not.
    const char* failed = !WriteAll(fd, bytes) ? "write" : ::fsync(fd) != 0 ? "sync" : nullptr;
    if (::close(fd) != 0 && !failed)
        failed = "close";
    if (!failed && ::rename(tmp.c_str(), path.c_str()) != 0)
        failed = "rename";
    if (failed) {
        Fail(why, failed);
        ::unlink(tmp.c_str());
        return false;
    }
    if (!SyncFolder(path.parent_path()))
        return Fail(why, "sync the folder");
    return true;
}

}  // namespace lb
