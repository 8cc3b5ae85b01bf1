// Every file the game replaces is synced before and after its rename. The calls are seen by
// wrapping the C library's fsync and rename in this executable.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/device/DeviceId.h"
#include "engine/device/ReplaceFile.h"
#include "engine/render/ScreenCapture.h"
#include "sdk/SdkFixture.h"
#include "sdk/push/DesktopPushNotifications.h"

namespace {

// The fsync and rename defined below stand in for the C library's: each notes its call in g_calls,
// then the fixture picks out the entries for one file and compares them, in order, with the
// expected sequence. The mutex guards the list, so calls from more than one thread can be
// recorded.
std::mutex g_mutex;
std::vector<std::string> g_calls;  // "sync PATH" or "rename FROM TO"

void Record(std::string call) {
    std::lock_guard lock(g_mutex);
    g_calls.push_back(std::move(call));
}

// On Linux, /proc/self/fd/N is a link to the path the descriptor was opened on. If the link can't
// be read, the result is empty and the entry becomes "sync " with no path, which matches no file.
std::string PathOf(int fd) {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}

}  // namespace

// C linkage keeps the symbol name unmangled, so it matches the library's.
extern "C" int fsync(int fd) {
    using Fn = int (*)(int);
    // RTLD_NEXT finds the next definition after this one; calling fsync by name here would recurse
    // for ever.
    static const auto real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "fsync"));
    Record("sync " + PathOf(fd));
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
    using Fn = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "rename"));
    const int rc = real(from, to);
    // Only a rename that succeeded is recorded, whereas a sync is recorded before its result is
    // known.
    if (rc == 0)
        Record("rename " + std::filesystem::absolute(from).string() + " " +
               std::filesystem::absolute(to).string());
    return rc;
}

namespace lb {
namespace {

class FileSyncTest : public test::SdkTest {
protected:
    // Drops whatever the engine and Sdk wrote while the fixture was being constructed.
    void SetUp() override { ClearCalls(); }
    void ClearCalls() {
        std::lock_guard lock(g_mutex);
        g_calls.clear();
    }
    /// The calls that concern `file`, in order.
    std::vector<std::string> CallsFor(const std::filesystem::path& file) {
        // canonical throws if the file does not exist, so call this only after the replace.
        const std::string path = std::filesystem::canonical(file).string();
        const std::string folder = std::filesystem::path(path).parent_path().string();
        std::vector<std::string> out;
        std::lock_guard lock(g_mutex);
        // A folder sync names no file, so replacing two files in one folder without clearing
        // between them would mix their entries.
        for (const std::string& c : g_calls)
            if (c == "sync " + path + ".part" || c == "sync " + folder ||
                c.starts_with("rename " + path + ".part "))
                out.push_back(c);
        return out;
    }
    /// The temporary file synced, renamed over `file`, then the folder synced (since the last
    /// check).
    void ExpectSyncedReplace(const std::filesystem::path& file) {
        const std::string path = std::filesystem::canonical(file).string();
        const std::vector<std::string> expected = {
            "sync " + path + ".part", "rename " + path + ".part " + path,
            "sync " + std::filesystem::path(path).parent_path().string()};
        EXPECT_EQ(CallsFor(file), expected) << file;
        ClearCalls();
    }
};

TEST_F(FileSyncTest, EveryReplacedFileIsSyncedThenRenamedThenItsFolderSynced) {
    const std::filesystem::path dir = m_dir.path();
    ASSERT_TRUE(ReplaceFile(dir / "plain.txt", "content"));
    ExpectSyncedReplace(dir / "plain.txt");

    LoadOrCreateDeviceId(dir / "device-id");
    ExpectSyncedReplace(dir / "device-id");

    auto& push = static_cast<DesktopPushNotifications&>(m_sdk->push());
    push.StartInit("8c5a7d52-4b1e-4f6a-9a3e-2f1d0c9b8a71", "123456789012");
    push.EndInit();
    push.RegisterForPushNotifications();
    ExpectSyncedReplace(dir / DesktopPushNotifications::kFileName);

    ASSERT_TRUE(ScreenCapture::WriteFile(dir / "shot.png", {1, 2, 3}));
    ExpectSyncedReplace(dir / "shot.png");
}

TEST_F(FileSyncTest, AFailedReplaceLeavesNoTemporaryFileAndSaysWhy) {
    // The parent folder is never made, so the temporary file cannot be created and the reason must
    // mention that step.
    const std::filesystem::path target = m_dir.path() / "missing-folder" / "file.txt";
    std::string why;
    EXPECT_FALSE(ReplaceFile(target, "x", &why));
    EXPECT_NE(why.find("create"), std::string::npos) << why;
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
}

}  // namespace
}  // namespace lb
