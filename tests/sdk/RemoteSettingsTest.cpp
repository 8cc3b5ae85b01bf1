// The remote-settings stand-in: file and http sources, typed reads, one update per delivery.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include <httplib.h>

#include "engine/device/Device.h"
#include "sdk/SdkFixture.h"
#include "sdk/remote/DesktopRemoteSettings.h"
#include "sdk/remote/RemoteFetch.h"

namespace lb {
namespace {

// Every test points a new Sdk at a source, lets the background fetch finish with Flush, then
// checks the update count and the values read. remote() follows m_sdk, so it refers to the Sdk
// made last.
class RemoteSettingsTest : public test::SdkTest {
protected:
    DesktopRemoteSettings& remote() {
        return static_cast<DesktopRemoteSettings&>(m_sdk->remoteSettings());
    }
    std::string WriteFile(const std::string& name, const std::string& text) {
        const auto path = m_dir.path() / name;
        // The temporary stream is destroyed at the end of this statement, which writes out and
        // closes the file before its path is handed to a fetch.
        std::ofstream(path) << text;
        return path.string();
    }
    /// Starts from a source given in the settings, counting updates.
    void StartWith(const std::string& source) {
        SdkSettings s = test::FastSettings();
        s.remoteSource = source;
        MakeSdk(s);
        // Subscribing must follow MakeSdk, since remote() would otherwise be the previous Sdk's.
        // No update is lost in between, because delivery waits for a flush or a frame.
        sub = remote().updated.Subscribe([this] { ++updates; });
    }
    // StartWith does not reset this, so a test that starts more than once sets it to 0 first.
    int updates = 0;
    Subscription sub;
};

TEST_F(RemoteSettingsTest, FileSourceDeliversTypedValuesOnce) {
    StartWith(WriteFile("remote.json",
                        R"({"REVIEW_POPUP_ID": 3, "SHOW_ADS_BANNER_ANDROID": false,
                            "PRIVACY_POLICY_URL": "https://example.com/p", "HALF": 1.5})"));
    EXPECT_EQ(updates, 0);  // fetched in the background
    Flush();
    EXPECT_EQ(updates, 1);
    auto& r = m_sdk->remoteSettings();
    EXPECT_TRUE(r.HasKey("REVIEW_POPUP_ID"));
    // The fallback, 1, differs from the stored 3, so a read that wrongly fell back would be
    // noticed.
    EXPECT_EQ(r.GetInt("REVIEW_POPUP_ID", 1), 3);
    EXPECT_FALSE(r.GetBool("SHOW_ADS_BANNER_ANDROID", true));
    EXPECT_EQ(r.GetString("PRIVACY_POLICY_URL"), "https://example.com/p");
    // Absent keys and values of another type read as the fallback.
    EXPECT_FALSE(r.HasKey("MISSING"));
    EXPECT_EQ(r.GetInt("MISSING", 7), 7);
    EXPECT_EQ(r.GetInt("PRIVACY_POLICY_URL", 7), 7);
    // 1.5 is not cut to 1: a number with a fraction does not count as an int, and the fallback 7
    // comes back.
    EXPECT_EQ(r.GetInt("HALF", 7), 7);
    EXPECT_TRUE(r.GetBool("REVIEW_POPUP_ID", true));
    EXPECT_EQ(r.GetString("REVIEW_POPUP_ID", "x"), "x");
    m_engine->StepFrames(3);
    EXPECT_EQ(updates, 1);  // one delivery, one update
    // Fetching again reads the same unchanged file and still counts as a delivery, taking the
    // count from 1 to 2.
    EXPECT_TRUE(remote().Fetch());
    Flush();
    EXPECT_EQ(updates, 2);
}

TEST_F(RemoteSettingsTest, NoSourceOrBadDataMeansNoUpdate) {
    // The brackets balance, so this is well-formed JSON, nested 100 levels deep.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // The cases are no source, broken JSON, a top level that is not an object, deep nesting, a
    // file that does not exist, and an object whose one value has 307,200 characters. The last
    // uses the key "k", which the loop looks up to show that nothing was kept.
    const std::string cases[] = {
        "",
        WriteFile("bad.json", "{not json"),
        WriteFile("array.json", "[1, 2]"),
        WriteFile("deep.json", deep),
        (m_dir.path() / "absent.json").string(),
        WriteFile("big.json", "{\"k\": \"" + std::string(300 * 1024, 'a') + "\"}")};
    for (const std::string& source : cases) {
        updates = 0;
        StartWith(source);
        Flush();
        // An update held back for lack of a listener would come out on a later frame, so one more
        // is stepped before counting.
        m_engine->StepFrames(1);
        EXPECT_EQ(updates, 0) << source;
        EXPECT_FALSE(m_sdk->remoteSettings().HasKey("k"));
    }
}

TEST_F(RemoteSettingsTest, UpdateBeforeAnyListenerReachesTheFirstOne) {
    SdkSettings s = test::FastSettings();
    s.remoteSource = WriteFile("remote.json", R"({"A": 1})");
    MakeSdk(s);
    Flush();  // delivered while nobody listens
    // Subscribing does not itself call the listener. The held update goes out on the next frame,
    // and the frame after that must not repeat it.
    sub = remote().updated.Subscribe([this] { ++updates; });
    EXPECT_EQ(updates, 0);
    m_engine->StepFrames(1);
    EXPECT_EQ(updates, 1);
    m_engine->StepFrames(1);
    EXPECT_EQ(updates, 1);
}

TEST_F(RemoteSettingsTest, RelativeSourcesComeFromTheConfigFolderOnly) {
    std::filesystem::create_directories(m_dir.path() / "config");
    std::ofstream(m_dir.path() / "config" / "remote.json") << R"({"A": 2})";
    StartWith("remote.json");
    Flush();
    EXPECT_EQ(m_sdk->remoteSettings().GetInt("A"), 2);
    updates = 0;
    // This path leads back to the file that was just read successfully, so the missing update
    // comes from the form of the path and not from an absent file.
    StartWith("../config/remote.json");
    Flush();
    EXPECT_EQ(updates, 0);
}

TEST_F(RemoteSettingsTest, HttpSourceIsFetchedWithinLimits) {
    httplib::Server server;
    server.Get("/remote", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"REVIEW_POPUP_PLAY_COUNT": 4})", "application/json");
    });
    server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        // Ten bytes over the limit, so the body is refused for its size even though the request
        // succeeds.
        res.set_content(std::string(kMaxRemoteSettingsBytes + 10, ' '), "application/json");
    });
    server.Get("/missing",
               [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // The system picks a free port, so the test does not depend on a fixed one being available.
    const int port = server.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until the server is stopped, so it needs its own thread. The loop
    // below waits until it is running, as an earlier request could fail.
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    StartWith(base + "/remote");
    Flush();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(m_sdk->remoteSettings().GetInt("REVIEW_POPUP_PLAY_COUNT"), 4);
    for (const char* path : {"/huge", "/missing"}) {
        updates = 0;
        StartWith(base + path);
        Flush();
        EXPECT_EQ(updates, 0) << path;
    }
    updates = 0;
    // The server is still up and /remote was delivered above, so the device state alone explains
    // the missing update. StartWith replaces the Sdk but not the engine, so the setting holds.
    m_engine->device().SetInternetReachable(false);
    StartWith(base + "/remote");
    Flush();
    EXPECT_EQ(updates, 0);
    // Stopping makes the listening call return, and only then can join finish. A std::thread
    // destroyed while still joinable ends the program; the checks above are all EXPECTs, which do
    // not return early, so this point is reached.
    server.stop();
    serving.join();
}

TEST(SplitHttpUrl, AcceptsOnlyPlainHttpAddresses) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        int port;
        const char* path;
    };
    // A missing port becomes 80 and a missing path becomes "/". The refused addresses have another
    // scheme, a user part, a port above 65535 (99999) or an empty host.
    const Case cases[] = {
        {"http://example.com/cfg.json", true, "example.com", 80, "/cfg.json"},
        {"http://127.0.0.1:8080", true, "127.0.0.1", 8080, "/"},
        {"https://example.com/x", false, "", 0, ""},
        {"ftp://example.com/x", false, "", 0, ""},
        {"http://user@example.com/", false, "", 0, ""},
        {"http://example.com:99999/", false, "", 0, ""},
        {"http://:80/", false, "", 0, ""},
    };
    for (const Case& c : cases) {
        std::string host, path;
        int port = 0;
        ASSERT_EQ(SplitHttpUrl(c.url, host, port, path), c.ok) << c.url;
        // The outputs are not checked for a refused address, so callers should not rely on them
        // after false.
        if (!c.ok)
            continue;
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(path, c.path);
    }
}

}  // namespace
}  // namespace lb
