// Through the executable: start-up creates the game-services and notification managers, a
// declined automatic sign-in is remembered so the next start asks nothing, a tap answers the
// sign-in during the splash, and the title's share button opens the share sheet.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "drive/DriveProcess.h"
#include "support/EngineFixture.h"

namespace lb::test {
namespace {

using nlohmann::json;

// A file that cannot be opened gives an empty string, so a log that was never written fails the
// checks that look for a line in it.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares whole names, so a button whose name merely contains `name` does not count. An answer
// without a list of buttons counts as the button being absent.
bool HasButton(DriveProcess& game, const std::string& name) {
    const json answer = game.AskJson("buttons");
    if (!answer.contains("buttons"))
        return false;
    for (const json& b : answer["buttons"])
        if (b == name)
            return true;
    return false;
}

/// Steps the game (half a second at a time, at most 15 s) until `done` holds.
template <class F>
bool StepUntil(DriveProcess& game, F done) {
    for (int i = 0; i < 30; ++i) {
        if (done())
            return true;
        game.AskJson("step 0.5");
    }
    // The loop tests before each step, so a condition that already holds costs no game time; this
    // last call covers the thirtieth step, which nothing in the loop checks.
    return done();
}

TEST(ServicesExecutable, AFreshStartCreatesBothManagersAndADeclineIsRemembered) {
    TempDir dir;
    // Both runs get the same data directory, which is how the second one finds what the first one
    // stored.
    const std::vector<std::string> args = {"--data-dir", dir.path().string(), "--size", "360x640"};
    {
        DriveProcess game(args, dir.path() / "first.log");
        ASSERT_TRUE(game.running());
        // Waiting has to be fatal here: without the prompt the click below would decline nothing
        // and the rest would test another case.
        ASSERT_TRUE(StepUntil(game, [&] { return HasButton(game, "GameServicesCancel"); }));
        EXPECT_EQ(game.AskJson("click GameServicesCancel"), json({{"ok", true}}));
        EXPECT_TRUE(StepUntil(game, [&] { return HasButton(game, "ButtonPlay"); }));
        EXPECT_EQ(game.AskJson("pref GameCenterFail"),
                  json({{"key", "GameCenterFail"}, {"value", 1}}));
        // The process has to end before the second one opens the same directory, and its log is
        // read after it has exited.
        game.AskJson("quit");
        EXPECT_EQ(game.Finish(), 0);
    }
    const std::string first = ReadAll(dir.path() / "first.log");
    EXPECT_NE(first.find("GameCenterManager: started; signing in"), std::string::npos) << first;
    EXPECT_NE(first.find("Game services: sign-in requested"), std::string::npos) << first;
    EXPECT_NE(first.find("NotificationManager: push started"), std::string::npos) << first;
    // find returns offsets into the log, so the smaller one belongs to the manager that started
    // first.
    EXPECT_LT(first.find("GameCenterManager: started"), first.find("NotificationManager: push"));

    {
        DriveProcess game(args, dir.path() / "second.log");
        ASSERT_TRUE(game.running());
        EXPECT_TRUE(StepUntil(game, [&] { return HasButton(game, "ButtonPlay"); }));
        EXPECT_FALSE(HasButton(game, "GameServicesCancel"));
        game.AskJson("quit");
        EXPECT_EQ(game.Finish(), 0);
    }
    const std::string second = ReadAll(dir.path() / "second.log");
    // The stored 1 changes the start-up line and leaves out the request, while the notification
    // manager starts as before.
    EXPECT_NE(second.find("GameCenterManager: started; no automatic sign-in"), std::string::npos)
        << second;
    EXPECT_EQ(second.find("Game services: sign-in requested"), std::string::npos) << second;
    EXPECT_NE(second.find("NotificationManager: push started"), std::string::npos) << second;
}

TEST(ServicesExecutable, ATapSignsInWhileTheSplashStillPlays) {
    TempDir dir;
    DriveProcess game({"--data-dir", dir.path().string(), "--size", "360x640"},
                      dir.path() / "drive.log");
    ASSERT_TRUE(game.running());
    ASSERT_TRUE(StepUntil(game, [&] { return HasButton(game, "GameServicesSignIn"); }));
    // The prompt is up while the scene is still the splash, which is what makes the tap below an
    // early one.
    ASSERT_EQ(game.AskJson("state").value("scene", ""), "Splash");
    // The "Sign in" button sits 115 units below the centre of the overlay's card.
    EXPECT_EQ(game.AskJson("press 0 -115"), json({{"ok", true}}));
    // Press and release are separate commands with frames between them, so the game sees the
    // pointer held before it is let go.
    game.AskJson("frames 2");
    game.AskJson("release");
    game.AskJson("frames 3");
    // Signing in stores 0 under the key where declining stores 1.
    EXPECT_EQ(game.AskJson("pref GameCenterFail"), json({{"key", "GameCenterFail"}, {"value", 0}}));
    EXPECT_FALSE(HasButton(game, "GameServicesSignIn"));
    game.AskJson("quit");
    EXPECT_EQ(game.Finish(), 0);
}

TEST(ServicesExecutable, TheTitlesShareButtonOpensTheShareSheetWithTheScreenshot) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "config");
    // Written before the process starts, since the game is launched with this directory. With the
    // decline configured, the test waits straight for the share button and never answers a prompt.
    std::ofstream(dir.path() / "config" / "sdk.json") << R"({"gameServices":{"decline":true}})";
    DriveProcess game({"--data-dir", dir.path().string(), "--size", "360x640"},
                      dir.path() / "drive.log");
    ASSERT_TRUE(game.running());
    ASSERT_TRUE(StepUntil(game, [&] { return HasButton(game, "ButtonShare"); }));
    EXPECT_EQ(game.AskJson("click ButtonShare"), json({{"ok", true}}));
    game.AskJson("frames 3");
    EXPECT_TRUE(HasButton(game, "ShareSheetDone"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "share.png"));
    EXPECT_EQ(game.AskJson("click ShareSheetDone"), json({{"ok", true}}));
    game.AskJson("frames 2");
    EXPECT_FALSE(HasButton(game, "ShareSheetDone"));
    game.AskJson("quit");
    EXPECT_EQ(game.Finish(), 0);
    const std::string log = ReadAll(dir.path() / "drive.log");
    EXPECT_NE(log.find("Share: the text is on the clipboard"), std::string::npos) << log;
}

TEST(ServicesExecutable, TheBackKeyClosesTheOverlayOnTopAndOpensNothingUnderIt) {
    TempDir dir;
    DriveProcess game({"--data-dir", dir.path().string(), "--size", "360x640"},
                      dir.path() / "drive.log");
    ASSERT_TRUE(game.running());
    ASSERT_TRUE(StepUntil(game, [&] { return HasButton(game, "GameServicesCancel"); }));
    // Asks the game anew on each call, so every check sees the popups of that moment.
    auto popups = [&] { return game.AskJson("state")["popups"]; };
    // Back on the sign-in prompt cancels it, like its Cancel button.
    game.AskJson("key escape");
    game.AskJson("frames 3");
    EXPECT_FALSE(HasButton(game, "GameServicesCancel"));
    ASSERT_TRUE(StepUntil(game, [&] { return HasButton(game, "ButtonPlay"); }));
    EXPECT_EQ(game.AskJson("pref GameCenterFail"), json({{"key", "GameCenterFail"}, {"value", 1}}));
    // An empty list shows that the one key press was used up by the prompt and did not also open
    // the exit popup.
    EXPECT_EQ(popups(), json::array());
    // Back on the share sheet closes it and nothing else.
    EXPECT_EQ(game.AskJson("click ButtonShare"), json({{"ok", true}}));
    game.AskJson("frames 3");
    ASSERT_TRUE(HasButton(game, "ShareSheetDone"));
    game.AskJson("key escape");
    game.AskJson("frames 3");
    EXPECT_FALSE(HasButton(game, "ShareSheetDone"));
    EXPECT_EQ(popups(), json::array()) << "no exit popup waits under the closed sheet";
    // With nothing over the game the back key reaches it again: the exit popup opens.
    game.AskJson("key escape");
    game.AskJson("frames 3");
    EXPECT_EQ(popups(), json::array({"PopupCloseGame"}));
    game.AskJson("quit");
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace lb::test
