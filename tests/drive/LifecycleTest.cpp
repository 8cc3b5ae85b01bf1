// The app's lifecycle through the executable (drive `lifecycle`, which posts SDL's SDL_APP_*
// events): the background commits what the game stored, so a kill there loses nothing; the
// system's end quits cleanly; low memory frees the picture caches and the frame comes back
// the same.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "drive/DriveFixture.h"

namespace lb::test {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

class LifecycleTest : public DriveTest {};

TEST_F(LifecycleTest, WhatTheGameStoredSurvivesAKillInTheBackground) {
    Start();
    WaitForGameScene();  // declines the sign-in: "GameCenterFail" is written, not saved
    EXPECT_EQ(Ask("pref GameCenterFail")["value"], json(1));
    ExpectOk("lifecycle background");
    m_game->Signal(SIGKILL);
    EXPECT_EQ(m_game->Finish(), -1);

    Start();
    EXPECT_EQ(Ask("pref GameCenterFail")["value"], json(1));
    ExpectOk("lifecycle terminating");
    EXPECT_EQ(m_game->Finish(), 0);
}

TEST_F(LifecycleTest, LowMemoryFreesThePictureCachesAndTheFrameComesBackTheSame) {
    Start();
    WaitForGameScene();
    ExpectOk("step 3");
    ExpectOk("shot " + (m_dir.path() / "before.png").string());
    ExpectOk("lifecycle lowmemory");
    ExpectOk("frames 2");
    ExpectOk("shot " + (m_dir.path() / "after.png").string());
    const std::string before = ReadFile(m_dir.path() / "before.png");
    EXPECT_FALSE(before.empty());
    EXPECT_TRUE(before == ReadFile(m_dir.path() / "after.png")) << "the frame changed";
    ExpectError("lifecycle sleep");
    QuitAndExpectExit0();

    const std::string log = ReadFile(m_dir.path() / "drive.log");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex("Low memory: released (\\d+) bytes"))) << log;
    EXPECT_GT(std::stoull(m[1]), 1u << 20) << "the title's pictures hold more than a MiB";
}

}  // namespace
}  // namespace lb::test
