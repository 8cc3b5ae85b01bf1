// lustre-blocks --editor through the drive protocol: the editor opens instead of the game and
// its buttons paint and list layouts as taps would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "drive/DriveProcess.h"
#include "support/EngineFixture.h"

namespace lb::test {
namespace {

bool Has(const nlohmann::json& buttons, const std::string& name) {
    return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
}

TEST(DriveEditor, TheEditorFlagOpensTheMapEditor) {
    TempDir dir;
    DriveProcess game({"--editor", "--data-dir", dir.path().string()}, dir.path() / "err.txt");
    ASSERT_TRUE(game.running());
    ASSERT_EQ(game.AskJson("frames 3")["ok"], true);
    const nlohmann::json before = game.AskJson("buttons")["buttons"];
    EXPECT_TRUE(Has(before, "Cell_0_0"));
    EXPECT_TRUE(Has(before, "Color_20"));
    EXPECT_TRUE(Has(before, "BtnUpload"));
    EXPECT_FALSE(Has(before, "BtnLoad_0"));
    for (const char* cmd :
         {"click Color_4", "click Cell_0_0", "click Cell_7_7", "click BtnAddToList"})
        EXPECT_EQ(game.AskJson(cmd)["ok"], true) << cmd;
    EXPECT_TRUE(Has(game.AskJson("buttons")["buttons"], "BtnLoad_0"));
    EXPECT_EQ(game.AskJson("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

// At full zoom the board shows the cells that fit between the name field and the zoom slider;
// the arrows pan to the others, and stop showing at the board's edge.
TEST(DriveEditor, AZoomedBoardPansToEveryCell) {
    TempDir dir;
    DriveProcess game({"--editor", "--data-dir", dir.path().string()}, dir.path() / "err.txt");
    ASSERT_TRUE(game.running());
    auto buttons = [&game] { return game.AskJson("buttons")["buttons"]; };
    EXPECT_FALSE(Has(buttons(), "BtnPanLeft"));  // the whole board fits at the start
    for (const char* cmd : {"frames 2", "press 248 -105", "frames 2", "release", "frames 2"})
        EXPECT_EQ(game.AskJson(cmd)["ok"], true) << cmd;
    nlohmann::json now = buttons();
    EXPECT_FALSE(Has(now, "Cell_0_0")) << now.dump();
    EXPECT_TRUE(Has(now, "Cell_3_3")) << now.dump();
    EXPECT_TRUE(Has(now, "BtnPanLeft") && Has(now, "BtnPanDown")) << now.dump();
    for (int i = 0; i < 3; ++i)
        for (const char* cmd : {"click BtnPanLeft", "click BtnPanDown"})
            if (Has(buttons(), std::string(cmd).substr(6)))
                EXPECT_EQ(game.AskJson(cmd)["ok"], true) << cmd;
    now = buttons();
    EXPECT_TRUE(Has(now, "Cell_0_0")) << now.dump();
    EXPECT_FALSE(Has(now, "Cell_7_7") || Has(now, "BtnPanLeft") || Has(now, "BtnPanDown"))
        << now.dump();
    EXPECT_TRUE(Has(now, "BtnPanRight") && Has(now, "BtnPanUp")) << now.dump();
    EXPECT_EQ(game.AskJson("click Cell_0_0")["ok"], true);
    EXPECT_EQ(game.AskJson("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

// What the editor says, as the player reads it: one layout is "1 layout" (of "1 cell"), and a
// basic.txt whose entries are not named basic_0, basic_1, ... says how they must be named.
TEST(DriveEditor, TheStatusSaysHowBasicTxtEntriesAreNamed) {
    TempDir dir;
    std::ofstream(dir.path() / "basic.txt") << "{\"rings\":\"QlpoOTFBWSZTWQ==\"}\n";
    // The editor reads basic.txt from its working folder.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    DriveProcess game({"--editor", "--data-dir", dir.path().string()}, dir.path() / "err.txt");
    std::filesystem::current_path(here);
    ASSERT_TRUE(game.running());
    auto texts = [&game] { return game.AskJson("texts")["texts"]; };
    for (const char* cmd : {"frames 2", "click Cell_0_0", "click BtnAddToList"})
        EXPECT_EQ(game.AskJson(cmd)["ok"], true) << cmd;
    EXPECT_TRUE(Has(texts(), "1 layout")) << texts().dump();
    EXPECT_TRUE(Has(texts(), "map_0  1 cell")) << texts().dump();
    EXPECT_EQ(game.AskJson("click BtnLoadBasic")["ok"], true);
    EXPECT_EQ(game.AskJson("frames 1")["ok"], true);
    const nlohmann::json after = texts();
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const nlohmann::json& t) {
        return t.get<std::string>().find("basic_0, basic_1") != std::string::npos;
    })) << after.dump();
    EXPECT_TRUE(Has(after, "1 layout")) << after.dump();
    EXPECT_EQ(game.AskJson("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace lb::test
