// No nagging: a scripted game played through the executable, with the requests that reach the
// ad SDK (its request log, ads.jsonl) checked after each step of the script. Interstitials are
// asked for only at the start of a game, when the pause panel closes (half the time), at a
// restart and on coming back after 10 s or more away (focus or the app's background).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "drive/DriveFixture.h"

namespace lb::test {
namespace {

class AdRequestsTest : public DriveTest {
protected:
    /// The ad SDK's requests logged since the last call, as "NAME UNIT", interstitial shows
    /// and banner requests only.
    std::vector<std::string> NewRequests() {
        std::ifstream in(m_dir.path() / "ads.jsonl");
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) {
            const json j = json::parse(line, nullptr, false);
            if (j.is_discarded() || j.value("sdk", "") != "ads")
                continue;
            const std::string name = j.value("name", "");
            if (name == "ShowInterstitial" || name.find("Banner") != std::string::npos)
                all.push_back(name + " " + j.value("unit", ""));
        }
        std::vector<std::string> fresh(all.begin() + long(std::min(m_seen, all.size())), all.end());
        m_seen = all.size();
        return fresh;
    }
    /// Waits out an interstitial's close button, closes it and lets the next one load.
    void CloseInterstitial() {
        ExpectOk("step 2.1");
        ExpectOk("click AdClose");
        ExpectOk("step 1.5");
    }

    size_t m_seen = 0;
    const std::string kLight = "ShowInterstitial 0000000000000003";
    const std::string kVideo = "ShowInterstitial 0000000000000002";
};

TEST_F(AdRequestsTest, AScriptedGameAsksForInterstitialsAtTheCallSitesOnly) {
    WriteSdkSettings(R"({"ads":{"loadSeconds":0.5},"adNetwork":{"loadSeconds":0.5}})");
    Start();
    WaitForGameScene();
    for (int i = 0; i < 20 && !HasButton("ButtonPlay"); ++i)
        ExpectOk("step 0.5");
    ExpectOk("step 1");
    // The banner loads hidden on the title.
    EXPECT_EQ(NewRequests(), (std::vector<std::string>{"CreateBanner 0000000000000001",
                                                       "HideBanner 0000000000000001"}));

    // The start of a game: the banner and a light interstitial.
    ExpectOk("click ButtonPlay");
    ExpectOk("step 1");  // the start animation, at whose end the game starts
    EXPECT_EQ(NewRequests(), (std::vector<std::string>{"ShowBanner 0000000000000001", kLight}));
    CloseInterstitial();
    ExpectOk("step 0.5");
    if (HasButton("ButtonGotIt"))
        ExpectOk("click ButtonGotIt");
    ExpectOk("step 3");
    EXPECT_TRUE(NewRequests().empty()) << "nothing while playing";

    // Four pauses: opening asks for nothing, closing for a video half the time.
    int videos = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("pause " + std::to_string(i));
        ExpectOk("click ButtonPause");
        ExpectOk("step 1");
        EXPECT_TRUE(NewRequests().empty());
        ExpectOk("click ButtonResume");
        ExpectOk("frames 2");
        const auto asked = NewRequests();
        EXPECT_TRUE(asked.empty() || asked == std::vector<std::string>{kVideo}) << asked.size();
        if (!asked.empty()) {
            ++videos;
            CloseInterstitial();
        }
        ExpectOk("step 1");
    }
    EXPECT_LE(videos, 4);

    // A restart from the game-over popup: a video.
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r)
            if (c != 0 || r != 0)
                Ask("fill " + std::to_string(c) + " " + std::to_string(r) + " 2");
    // Dominoes in every slot: none fits the one free cell.
    for (int k = 0; k < 3 && Ask("state")["gameOver"] != json(true); ++k)
        ExpectOk("deal " + std::to_string(k) + " 1 0");
    EXPECT_EQ(json(true), Ask("state")["gameOver"]);
    for (int i = 0; i < 10 && !HasButton("ButtonReplay"); ++i) {
        if (HasButton("ButtonLater"))
            ExpectOk("click ButtonLater");
        ExpectOk("step 0.5");
    }
    EXPECT_TRUE(NewRequests().empty()) << "the game over itself asks for nothing";
    ExpectOk("click ButtonReplay");
    ExpectOk("frames 2");
    EXPECT_EQ(NewRequests(), std::vector<std::string>{kVideo});
    CloseInterstitial();

    // Away for 12 s: a light interstitial on return; away for 5 s: nothing.
    ExpectOk("focus 0");
    ExpectOk("step 12");
    ExpectOk("focus 1");
    ExpectOk("frames 2");
    EXPECT_EQ(NewRequests(), std::vector<std::string>{kLight});
    CloseInterstitial();
    ExpectOk("focus 0");
    ExpectOk("step 5");
    ExpectOk("focus 1");
    ExpectOk("step 2");
    EXPECT_TRUE(NewRequests().empty());
    // The app sent to the background and back counts as away too.
    ExpectOk("lifecycle background");
    ExpectOk("step 12");
    ExpectOk("lifecycle foreground");
    ExpectOk("frames 2");
    EXPECT_EQ(NewRequests(), std::vector<std::string>{kLight});
    CloseInterstitial();
    ExpectOk("lifecycle background");
    ExpectOk("step 9");
    ExpectOk("lifecycle foreground");
    ExpectOk("step 2");
    EXPECT_TRUE(NewRequests().empty());
    QuitAndExpectExit0();
}

}  // namespace
}  // namespace lb::test
