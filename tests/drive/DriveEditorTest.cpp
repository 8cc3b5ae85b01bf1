// lustre-blocks --editor through the drive protocol: the editor opens instead of the game and
// its buttons paint and list layouts as taps would.
#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace lb::test
