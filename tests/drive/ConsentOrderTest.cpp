// Consent before what it governs, through the executable: an EU player who has not accepted
// gets no personalised ad request and sends no analytics event, the SDK is told the answer
// again on accepting and on withdrawing, the sign-in prompt waits for the consent popup, and
// the withdrawal is offered only to players who were asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "drive/DriveFixture.h"

namespace lb::test {
namespace {

class ConsentOrderTest : public DriveTest {
protected:
    /// The records of a JSON-lines file of the data folder.
    std::vector<json> Lines(const char* file) {
        std::ifstream in(m_dir.path() / file);
        std::vector<json> out;
        for (std::string line; std::getline(in, line);) {
            json j = json::parse(line, nullptr, false);
            if (!j.is_discarded())
                out.push_back(std::move(j));
        }
        return out;
    }
    /// The ad requests that say whether they are personalised, from record `from` on: the
    /// number asking for personalised ads and the number not.
    std::pair<int, int> Personalised(size_t from) {
        const std::vector<json> all = Lines("ads.jsonl");
        int yes = 0, no = 0;
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].contains("personalised") && all[i]["name"] != "SetHasUserConsent")
                (all[i]["personalised"] == json(true) ? yes : no) += 1;
        return {yes, no};
    }
    /// The consent the ad SDK was last told, or null.
    json LastConsent() {
        json last;
        for (const json& j : Lines("ads.jsonl"))
            if (j.value("name", "") == "SetHasUserConsent")
                last = j["personalised"];
        return last;
    }
    bool ConsentOpen() {
        const json popups = Ask("state")["popups"];
        return std::find(popups.begin(), popups.end(), json("StipulationPopupEU")) != popups.end();
    }
};

TEST_F(ConsentOrderTest, AnEUPlayerIsAskedBeforeAnythingPersonalisedOrLogged) {
    WriteSdkSettings(R"({"ads":{"loadSeconds":0.2},"adNetwork":{"loadSeconds":0.2}})");
    Start({"--country", "FR", "--lang", "en"});
    WaitForGameScene();
    ExpectOk("step 3");
    ASSERT_TRUE(ConsentOpen());
    EXPECT_FALSE(HasButton("GameServicesSignIn")) << "the sign-in waits for the consent popup";
    EXPECT_EQ(json(false), LastConsent());
    const auto [early, earlyPlain] = Personalised(0);
    EXPECT_EQ(0, early) << "no personalised ad request before acceptance";
    EXPECT_GT(earlyPlain, 0) << "non-personalised ads may load";
    EXPECT_TRUE(Lines("analytics.jsonl").empty()) << "no analytics event before acceptance";

    ExpectOk("click ToggleAccept");
    ExpectOk("click ButtonOK");
    ExpectOk("step 1");
    EXPECT_EQ(json(true), LastConsent()) << "told again on acceptance";
    EXPECT_TRUE(HasButton("GameServicesSignIn")) << "the sign-in asks once the popup is closed";
    DeclineSignIn();
    StartGameFromTitle();
    ExpectOk("step 2");
    EXPECT_FALSE(Lines("analytics.jsonl").empty()) << "events are sent once accepted";
    QuitAndExpectExit0();

    // The next start gives the SDK the stored answer at once; withdrawing tells it again.
    const size_t second = Lines("ads.jsonl").size();
    Start({"--country", "FR", "--lang", "en"});
    WaitForGameScene();
    ExpectOk("step 1");
    EXPECT_EQ(json(true), LastConsent());
    const auto [personal, plain] = Personalised(second);
    EXPECT_GT(personal, 0);
    EXPECT_EQ(0, plain) << "an accepted consent asks for personalised ads";
    ExpectOk("click ButtonSettings");
    ExpectOk("step 0.5");
    ExpectOk("click ButtonConsent");
    ExpectOk("step 0.5");
    ExpectOk("click ButtonWithdraw");
    ExpectOk("step 0.5");
    EXPECT_EQ(json(false), LastConsent()) << "told again on withdrawal";
    EXPECT_TRUE(ConsentOpen()) << "the EU popup asks again";
    QuitAndExpectExit0();
}

TEST_F(ConsentOrderTest, APlayerNeverAskedIsNotOfferedAWithdrawal) {
    Start({"--country", "US", "--lang", "en"});
    WaitForGameScene();
    ExpectOk("step 1");
    EXPECT_EQ(json(true), LastConsent()) << "outside the EU nothing is asked";
    ExpectOk("click ButtonSettings");
    ExpectOk("step 0.5");
    EXPECT_TRUE(HasButton("ButtonMoreGames"));
    EXPECT_FALSE(HasButton("ButtonConsent"));
    QuitAndExpectExit0();
}

}  // namespace
}  // namespace lb::test
