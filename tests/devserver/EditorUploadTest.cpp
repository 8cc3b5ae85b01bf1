// The editor's upload: SavePopup's wire format, and the whole path from the editor's buttons
// to the real map server and back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "content/editor/EditorScene.h"
#include "devserver/DevServerProcess.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/board/MapLayout.h"
#include "game/corelib/KWMisc.h"
#include "game/tools/MapEditor.h"
#include "game/tools/SavePopup.h"
#include "support/EngineFixture.h"

namespace lb {
namespace {

// Checks uploading from two sides. The first test gives a bare SavePopup an in-process HTTP server
// and inspects the form field it posts. The second builds the editor scene, presses its buttons by
// name and lets a real server process store the map, then reads it back with curl. Frames advance
// only when a test steps them, so after starting an upload each test uses StepUntil to let the
// answer arrive.
class EditorUploadTest : public test::EngineTest {
protected:
    MapEditor* OpenEditor(const std::string& serverUrl) {
        // The URL is captured by value because the builder is stored and runs when the scene is
        // loaded.
        m_engine->scenes().RegisterScene(editor::kSceneName, [serverUrl](Scene& scene) {
            editor::BuildEditorScene(scene, serverUrl);
        });
        m_engine->scenes().LoadScene(editor::kSceneName);
        m_engine->StepFrames(2);
        return FindObjectOfType<MapEditor>();
    }
    void Click(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        // A fatal assertion returns from this helper only; the calling test carries on.
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<Button>()->Press();
        m_engine->StepFrames(1);
    }
};

TEST_F(EditorUploadTest, TheFieldIsBase64OfNameThenDataAndDoneRunsWhateverTheAnswer) {
    httplib::Server server;
    // The handler uses field and status on the server's thread. The test sets status before saving
    // and reads field after the callback has run.
    std::string field;
    int status = 200;
    server.Post("/pitchfolk/save_new_puzzle_map",
                [&](const httplib::Request& req, httplib::Response& res) {
                    field = req.get_param_value("map_info");
                    res.status = status;
                    res.set_content("{}", "application/json");
                });
    // Binding before the thread starts makes the port known here. Listening then blocks until
    // stop(), hence the separate thread.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();

    GameObject* go = GameObject::CreateUI("SavePopup");
    auto* popup = go->AddComponent<SavePopup>();
    popup->m_inputField = GameObject::CreateUI("Name", go->transform())->AddComponent<InputField>();
    // The quotes show that the name is escaped as JSON; pasted in raw, they would end the string
    // early.
    popup->m_inputField->SetText("zeta \"quoted\"");
    popup->m_saveZipData = "ZIPPED==";
    popup->m_serverUrl = "http://127.0.0.1:" + std::to_string(port);
    for (const int answer : {200, 500}) {
        status = answer;
        int done = 0;
        popup->OnSave([&] { ++done; });
        EXPECT_TRUE(StepUntil([&] { return done > 0; })) << answer;
        // The wait ends at the first callback, so these extra frames give a wrong second one the
        // chance to show up in the count.
        m_engine->StepFrames(2);
        EXPECT_EQ(done, 1);
        // Compares the decoded text exactly, so the order of the keys and the spacing are part of
        // the format.
        EXPECT_EQ(KWMisc::DecodeBase64(field),
                  R"({"map_name":"zeta \"quoted\"","map_data":"ZIPPED=="})");
    }
    EXPECT_FALSE(popup->lastAnswer());  // the 500
    // Stopping makes the listening call return, which lets join finish. A thread still joinable at
    // its destruction would end the program.
    server.stop();
    serving.join();
}

TEST_F(EditorUploadTest, APaintedLayoutReachesTheMapServerFromTheEditorsButtons) {
    test::DevServerProcess server(m_dir.path() / "server");
    ASSERT_TRUE(server.running());
    MapEditor* ed = OpenEditor(server.base());
    ASSERT_NE(ed, nullptr);
    ed->SelectColor(TileColorType::Type7);
    for (int i = 0; i < 8; ++i)
        ed->Paint(i, i);
    Click("BtnUpload");
    GameObject::Find("SaveName")->GetComponent<InputField>()->SetText("diagonal");
    Click("BtnSaveUpload");
    EXPECT_TRUE(ed->uploading());
    EXPECT_TRUE(ed->m_loadingPanel->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return !ed->uploading(); }));
    EXPECT_FALSE(ed->m_loadingPanel->activeSelf());
    EXPECT_FALSE(ed->m_savePopupContainer->activeSelf());
    EXPECT_EQ(ed->status(), "Uploaded \"diagonal\" (version 1).");

    const test::CurlAnswer back = test::Curl({server.base() + "/maps/diagonal"});
    ASSERT_EQ(back.status, 200);
    // The server's map_data goes through Unzip again, so the comparison covers packing, transport
    // and storage together.
    const auto stored =
        MapLayout::Unzip(nlohmann::json::parse(back.body)["map_data"].get<std::string>());
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, ed->layout());

    // A name the server refuses still ends the upload, with the refusal shown.
    Click("BtnUpload");
    GameObject::Find("SaveName")->GetComponent<InputField>()->SetText("");
    Click("BtnSaveUpload");
    ASSERT_TRUE(StepUntil([&] { return !ed->uploading(); }));
    EXPECT_EQ(ed->status(), "The map server refused the layout.");

    // With the server gone no answer comes: the editor says so instead of waiting forever.
    ASSERT_EQ(server.Terminate(), 0);
    // The name is left as it was: with no server to judge it, the status must speak of the
    // connection and not of a refusal.
    Click("BtnUpload");
    Click("BtnSaveUpload");
    ASSERT_TRUE(StepUntil([&] { return !ed->uploading(); }));
    EXPECT_EQ(ed->status(), "The map server could not be reached.");
    EXPECT_FALSE(ed->m_loadingPanel->activeSelf());
}

}  // namespace
}  // namespace lb
