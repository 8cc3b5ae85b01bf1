// The game keeps answering while pictures that once hung the decoder are loaded from a
// configured address: each is refused with its address and reason in the log.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <httplib.h>

#include "drive/DriveFixture.h"
#include "picture/HostilePictures.h"

namespace lb::test {
namespace {

class HostilePicturesDriveTest : public DriveTest {
protected:
    void SetUp() override {
        // Each picture arrives after a while, one at a time, so that loads are in progress
        // while the game is asked.
        m_server.new_task_queue = [] { return new httplib::ThreadPool(1); };
        for (const auto& [name, bytes] : HostilePictures()) {
            const std::string body(bytes.begin(), bytes.end());
            m_server.Get("/" + name + ".png",
                         [body](const httplib::Request&, httplib::Response& res) {
                             std::this_thread::sleep_for(std::chrono::milliseconds(300));
                             res.set_content(body, "image/png");
                         });
        }
        const int port = m_server.bind_to_any_port("127.0.0.1");
        m_serving = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
        // One of each kind for the supporters' five cards (the unit tests load them all).
        json urls = json::array();
        for (const char* name : {"huge_gAMA_chunk", "cut-after-41-bytes", "two-tRNS-66-bytes",
                                 "jpeg-header-svg", "huge_zTXt_chunk"}) {
            m_urls.push_back("http://127.0.0.1:" + std::to_string(port) + "/" + name + ".png");
            urls.push_back(m_urls.back());
        }
        std::filesystem::create_directories(m_dir.path() / "config");
        std::ofstream(m_dir.path() / "config" / "define.json")
            << json{{"SupporterPictureUrls", urls}}.dump();
    }
    void TearDown() override {
        m_game.reset();
        m_server.stop();
        m_serving.join();
    }
    std::string Log() {
        std::ifstream in(m_dir.path() / "drive.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    httplib::Server m_server;
    std::thread m_serving;
    std::vector<std::string> m_urls;
};

TEST_F(HostilePicturesDriveTest, TheGameAnswersWithinASecondWhileThePicturesLoad) {
    Start();
    WaitForGameScene();
    ExpectOk("click ButtonSettings");
    ExpectOk("frames 2");
    ExpectOk("click ButtonSupporters");
    // Every answer within a second, for four seconds of loading.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    int answers = 0;
    while (std::chrono::steady_clock::now() < end) {
        ASSERT_TRUE(m_game->Ask("frames 1", 1)) << "no answer within a second";
        ASSERT_TRUE(m_game->Ask("state", 1)) << "no answer within a second";
        answers += 2;
    }
    EXPECT_GT(answers, 20);
    QuitAndExpectExit0();
    const std::string log = Log();
    for (const std::string& url : m_urls)
        EXPECT_NE(log.find("unsupported file: " + url + ": "), std::string::npos) << url;
}

}  // namespace
}  // namespace lb::test
