// KWWWW over https://: a server whose certificate the system's store does not trust is a
// transfer error (logged, no callback), never an answer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <httplib.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/corelib/KWWWW.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

// Posts once to a TLS server whose certificate signs itself, and expects the transfer to fail
// before the server's handler runs. The server listens on a second thread, and the verdict comes
// from three places: the callback flag, the handler's count and the engine's log.
class KWWWWTlsTest : public test::EngineTest {};

TEST_F(KWWWWTlsTest, ASelfSignedCertificateIsRefused) {
    const std::string key = (m_dir.path() / "key.pem").string();
    const std::string cert = (m_dir.path() / "cert.pem").string();
    // The certificate names the address it is served from, so the missing trust is left as the
    // reason to refuse it. -nodes leaves the key without a passphrase, so the server can load it
    // unattended.
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    int posts = 0;
    server.Post("/save", [&](const httplib::Request&, httplib::Response& res) {
        ++posts;
        res.set_content("stored", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();

    bool called = false;
    KWWWW::Instance()->POST(
        "https://127.0.0.1:" + std::to_string(port) + "/save", std::string("x"), "map_info",
        [&](std::optional<std::string>) { called = true; }, 10);
    // The callback must not run, so the pending count is the sign that the transfer is over.
    StepUntil([] { return KWWWW::Instance()->pendingCount() == 0; });
    // Joining before `posts` is read ensures that the server thread no longer touches it.
    server.stop();
    serving.join();
    EXPECT_EQ(KWWWW::Instance()->pendingCount(), 0);
    EXPECT_FALSE(called);
    EXPECT_EQ(posts, 0);
    EXPECT_TRUE(m_engine->log().Contains("HTTP post failed"));
    // Ties the failure to the certificate; a refused connection would fail as well.
    EXPECT_TRUE(m_engine->log().Contains("certificate"));
}

}  // namespace
}  // namespace lb
