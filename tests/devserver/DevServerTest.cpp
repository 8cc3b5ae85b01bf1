// The development map server, run as its own process, with uploads from the game's poster
// and from curl (form-encoded and multipart), and refused input.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "devserver/DevServerProcess.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/corelib/KWMisc.h"
#include "game/corelib/KWWWW.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

using nlohmann::json;

constexpr const char* kUploadPath = "/pitchfolk/save_new_puzzle_map";

// Builds the value the server expects in its field: base64 over a JSON object holding two texts.
std::string MapInfo(const std::string& name, const std::string& data) {
    return KWMisc::EncodeBase64(
        nlohmann::ordered_json{{"map_name", name}, {"map_data", data}}.dump());
}

class DevServerTest : public test::EngineTest {
protected:
    // The server lives in a folder of its own under the fixture's temporary one, which the base
    // class has already made by this point. As a member of the derived class it is also stopped
    // before the base is taken down.
    DevServerTest() : m_server(m_dir.path() / "server") {}

    // The check is made here and not in the constructor because a fatal assertion can only be used
    // in a function returning void. If it fails, the test body is skipped and the server's own
    // error text is shown.
    void SetUp() override { ASSERT_TRUE(m_server.running()) << m_server.ErrorOutput(); }

    /// Posts `message` as `field` through KWWWW and waits for the answer.
    std::optional<std::string> PostFromGame(const std::string& message,
                                            const std::string& field = "map_info") {
        // The callback runs while frames are being stepped, so the answer has to be waited for. An
        // empty result after a completed wait means the callback was given no body.
        bool called = false;
        std::optional<std::string> body;
        KWWWW::Instance()->POST(
            m_server.base() + kUploadPath, message, field,
            [&](std::optional<std::string> b) {
                called = true;
                body = std::move(b);
            },
            10);
        EXPECT_TRUE(StepUntil([&] { return called; }));
        return body;
    }

    // Parsing is told not to throw, so a malformed body gives a discarded value instead of an
    // exception.
    json Get(const std::string& path) {
        const test::CurlAnswer a = test::Curl({m_server.base() + path});
        EXPECT_EQ(a.status, 200) << path;
        return json::parse(a.body, nullptr, false);
    }

    test::DevServerProcess m_server;
};

TEST_F(DevServerTest, UploadsFromTheGameAndFromCurlAreStoredAsVersionsAndReadBack) {
    // The game's poster: the overload that encodes a JSON object itself.
    bool called = false;
    std::optional<std::string> body;
    KWWWW::Instance()->POST(
        m_server.base() + kUploadPath,
        nlohmann::ordered_json{{"map_name", "meadow"}, {"map_data", "ZIP1"}}, "map_info",
        [&](std::optional<std::string> b) {
            called = true;
            body = std::move(b);
        },
        10);
    // The post returns before its answer is there: one request is pending until frames are
    // stepped.
    EXPECT_EQ(KWWWW::Instance()->pendingCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return called; }));
    // Fatal, because the next line reads through the optional.
    ASSERT_TRUE(body);
    EXPECT_EQ(json::parse(*body), (json{{"ok", true}, {"map_name", "meadow"}, {"version", 1}}));

    // Base64 may contain "+", which a form decoder reads as a space, so curl has to escape the
    // value. The multipart upload further down sends it as it is.
    const test::CurlAnswer form =
        test::Curl({"--data-urlencode", "map_info=" + MapInfo("meadow", "ZIP2"),
                    m_server.base() + kUploadPath});
    EXPECT_EQ(form.status, 200);
    // The second upload under the same name becomes version 2 and does not replace the first
    // silently. The new name below starts at 1 again, so versions are counted for each name.
    EXPECT_EQ(json::parse(form.body)["version"], 2);
    const test::CurlAnswer multipart = test::Curl(
        {"-F", "map_info=" + MapInfo("Ünïcode ✓", "ZIP3"), m_server.base() + kUploadPath});
    EXPECT_EQ(multipart.status, 200) << multipart.body;
    EXPECT_EQ(json::parse(multipart.body)["version"], 1);

    // The list names each map once, with its latest version.
    EXPECT_EQ(Get("/maps")["maps"], (json{{{"map_name", "meadow"}, {"version", 2}},
                                          {{"map_name", "Ünïcode ✓"}, {"version", 1}}}));
    // Reading a map gives its newest data, ZIP2, not the ZIP1 uploaded first.
    EXPECT_EQ(Get("/maps/meadow"),
              (json{{"map_name", "meadow"}, {"version", 2}, {"map_data", "ZIP2"}}));
    // The path is the percent-encoded UTF-8 of the name: %C3%9C is the first letter, %20 the space
    // and %E2%9C%93 the check mark.
    EXPECT_EQ(Get("/maps/%C3%9Cn%C3%AFcode%20%E2%9C%93")["map_data"], "ZIP3");
    EXPECT_EQ(test::Curl({m_server.base() + "/maps/nothing"}).status, 404);

    // A status of 0 means that the server handled SIGTERM and exited by itself. Stopping it first
    // also means its log is complete when it is read below.
    EXPECT_EQ(m_server.Terminate(), 0);
    const std::string log = m_server.ErrorOutput();
    EXPECT_NE(log.find("POST /pitchfolk/save_new_puzzle_map 200"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /maps 200"), std::string::npos) << log;
}

TEST_F(DevServerTest, BadInputIsRefusedWithAJsonErrorAndNothingIsStored) {
    const std::string url = m_server.base() + kUploadPath;
    const std::string bigFile = (m_dir.path() / "big.txt").string();
    {
        std::ofstream big(bigFile);
        // With the 9 characters of "map_info=" the body is 1,100,009 bytes, above the 1,048,576 of
        // 1 MiB. The inner scope closes the file, so the text is fully written before curl reads
        // it.
        big << "map_info=" << std::string(1100000, 'A');
    }
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
    };
    // Each row breaks one thing in an otherwise usable request: the field, the encoding, the JSON,
    // its shape, a member's type, the name's length or the size of the body. Only the size has a
    // status of its own, 413; the rest answer 400.
    const Case cases[] = {
        {"no field", {"--data-urlencode", "other=" + MapInfo("a", "b"), url}, 400},
        {"empty multipart", {"-F", "other=x", url}, 400},
        {"bad base64", {"--data-urlencode", "map_info=not*base64!", url}, 400},
        {"not JSON", {"--data-urlencode", "map_info=" + KWMisc::EncodeBase64("{oops"), url}, 400},
        {"not an object",
         {"--data-urlencode", "map_info=" + KWMisc::EncodeBase64("[1]"), url},
         400},
        {"numeric name",
         {"--data-urlencode",
          "map_info=" + KWMisc::EncodeBase64(R"({"map_name":5,"map_data":"x"})"), url},
         400},
        {"data not a text",
         {"-F", "map_info=" + KWMisc::EncodeBase64(R"({"map_name":"a","map_data":[1]})"), url},
         400},
        {"missing data",
         {"--data-urlencode", "map_info=" + KWMisc::EncodeBase64(R"({"map_name":"a"})"), url},
         400},
        {"empty name", {"--data-urlencode", "map_info=" + MapInfo("", "x"), url}, 400},
        {"name of 10,000 characters",
         {"--data-urlencode", "map_info=" + MapInfo(std::string(10000, 'n'), "x"), url},
         400},
        {"body over 1 MiB",
         {"-H", "Content-Type: application/x-www-form-urlencoded", "--data-binary", "@" + bigFile,
          url},
         413},
    };
    for (const Case& c : cases) {
        const test::CurlAnswer a = test::Curl(c.args);
        EXPECT_EQ(a.status, c.status) << c.what;
        const json answer = json::parse(a.body, nullptr, false);
        // The fallback is true, so an answer that lacks "ok" fails this check just as one that
        // claims success does.
        EXPECT_EQ(answer.value("ok", true), false) << c.what << ": " << a.body;
        EXPECT_TRUE(answer.contains("error") && answer["error"].is_string()) << c.what;
    }
    // A name of exactly 100 characters is the longest accepted.
    EXPECT_EQ(
        test::Curl({"--data-urlencode", "map_info=" + MapInfo(std::string(101, 'n'), "x"), url})
            .status,
        400);
    // Has to come before the accepted upload below, since it shows that none of the refused
    // requests left a map behind.
    EXPECT_EQ(Get("/maps")["maps"], json::array());
    EXPECT_EQ(
        test::Curl({"--data-urlencode", "map_info=" + MapInfo(std::string(100, 'n'), "x"), url})
            .status,
        200);
}

TEST_F(DevServerTest, ARefusedPostAnswersTheCallbackWithNothing) {
    // The default field name "params" is not what the map server reads: 400, so no body.
    bool called = false;
    // Starts with a text so that finding no value afterwards can only be the callback's doing.
    std::optional<std::string> body = "unset";
    // This overload is given no field name and encodes the object itself, so the field is the only
    // thing wrong with the request.
    KWWWW::Instance()->POST(
        m_server.base() + kUploadPath, nlohmann::ordered_json{{"map_name", "a"}, {"map_data", "b"}},
        [&](std::optional<std::string> b) {
            called = true;
            body = std::move(b);
        },
        10);
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_EQ(body, std::nullopt);
    // The message overload sends its text unchanged: already base64, it is accepted.
    EXPECT_TRUE(PostFromGame(MapInfo("plain", "zip")));
    // The same overload and field as the accepted post before it, so the text alone causes the
    // refusal.
    EXPECT_EQ(PostFromGame("%%% not base64"), std::nullopt);
}

TEST_F(DevServerTest, ATransferErrorIsLoggedAndCallsNothing) {
    const std::string url = m_server.base() + kUploadPath;
    // The clean exit is checked first, so the failed transfer below comes from a closed port and
    // not from a crashed server.
    ASSERT_EQ(m_server.Terminate(), 0);  // nothing listens on the port any more
    bool called = false;
    KWWWW::Instance()->POST(
        url, std::string("x"), "map_info", [&](std::optional<std::string>) { called = true; }, 10);
    // The callback is not expected to run, so the wait is for the list of pending requests to
    // become empty.
    ASSERT_TRUE(StepUntil([] { return KWWWW::Instance()->pendingCount() == 0; }));
    // A few more frames give a late callback the chance to show itself before the check.
    m_engine->StepFrames(3);
    // This is how the two failures differ for a caller: a refused request runs the callback with
    // no body, while a failed transfer does not run it and leaves only the log line. Code that
    // waits for the callback alone would wait forever here.
    EXPECT_FALSE(called);
    EXPECT_TRUE(m_engine->log().Contains("HTTP post failed"));
}

}  // namespace
}  // namespace lb
