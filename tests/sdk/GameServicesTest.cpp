// The game-services stand-in: sign-in through the overlay, the local profile, scores and
// achievements in SQLite and the screens that show them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "sdk/SdkFixture.h"
#include "sdk/gameservices/DesktopGameServices.h"

namespace lb {
namespace {

/// The first object named `name` below `root`, or null.
GameObject* FindBelow(GameObject* root, const std::string& name) {
    // A null root is accepted, so a search below openScreen() with no screen open yields null
    // instead of a crash.
    if (!root)
        return nullptr;
    // The root itself is tested before its children and each branch is followed to its end before
    // the next, so the match returned is the first in depth-first order.
    if (root->name() == name)
        return root;
    for (auto& c : root->children())
        if (GameObject* f = FindBelow(c.get(), name))
            return f;
    return nullptr;
}

// Tests reach the services through gs(), which looks them up in m_sdk on every call. After MakeSdk
// or RestartAll it therefore returns the new instance, while pointers taken earlier (an overlay, a
// screen) belong to the old one. The cast relies on the Sdk holding the desktop implementation.
class GameServicesTest : public test::SdkTest {
protected:
    DesktopGameServices& gs() { return static_cast<DesktopGameServices&>(m_sdk->gameServices()); }
    /// Asks to sign in and answers the overlay with `confirm`; returns the answer.
    std::optional<bool> SignIn(bool confirm) {
        // Stays empty until the callback runs, so a missing answer can be told from a refusal.
        std::optional<bool> answer;
        gs().localUser().Authenticate([&](bool ok) { answer = ok; });
        // There is no overlay when the request is settled without asking, as with a remembered
        // profile or the decline setting. The answer then comes from the Flush below alone.
        if (gs().signInOverlay()) {
            GameObject* button = FindBelow(gs().signInOverlay(),
                                           confirm ? "GameServicesSignIn" : "GameServicesCancel");
            EXPECT_NE(button, nullptr);
            if (button)
                button->GetComponent<Button>()->Press();
        }
        // Pressing a button does not run the callback at once. Flushing here delivers the answer
        // while the local captured by reference still exists.
        Flush();
        return answer;
    }
};

TEST_F(GameServicesTest, SignInThroughTheOverlayIsRememberedAcrossRuns) {
    auto config = gs().DefaultConfiguration();
    gs().InitializeInstance(config);
    gs().Activate();
    EXPECT_TRUE(gs().activated());
    EXPECT_FALSE(gs().localUser().authenticated());
    EXPECT_EQ(SignIn(true), std::optional<bool>(true));
    EXPECT_TRUE(gs().localUser().authenticated());
    EXPECT_EQ(gs().signInOverlay(), nullptr);

    // The engine and the Sdk are both replaced but the data folder stays, so whatever is
    // remembered must have been read back from disk.
    RestartAll();
    std::optional<bool> answer;
    gs().localUser().Authenticate([&](bool ok) { answer = ok; });
    EXPECT_EQ(gs().signInOverlay(), nullptr);  // silent sign-in
    Flush();
    EXPECT_EQ(answer, std::optional<bool>(true));
}

TEST_F(GameServicesTest, CancelOrDeclineAnswersFalse) {
    EXPECT_EQ(SignIn(false), std::optional<bool>(false));
    EXPECT_FALSE(gs().localUser().authenticated());
    // Changes the settings of the running Sdk. With decline set the request is refused without an
    // overlay, yet the answer still arrives through the callback.
    settings().gameServices.decline = true;
    std::optional<bool> answer;
    gs().Authenticate([&](bool ok) { answer = ok; });
    EXPECT_EQ(gs().signInOverlay(), nullptr);
    Flush();
    EXPECT_EQ(answer, std::optional<bool>(false));
}

TEST_F(GameServicesTest, RequestsMadeWhileTheOverlayIsOpenShareItsAnswer) {
    std::vector<bool> answers;
    gs().Authenticate([&](bool ok) { answers.push_back(ok); });
    GameObject* overlay = gs().signInOverlay();
    gs().localUser().Authenticate([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(gs().signInOverlay(), overlay);  // one overlay
    // Accepts directly, without looking up and pressing the overlay's button. Both waiting
    // callbacks are then answered by the single frame stepped below.
    EXPECT_TRUE(gs().ConfirmSignIn());
    EXPECT_TRUE(answers.empty());  // answered later, on the frame loop
    m_engine->StepFrames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(GameServicesTest, ReportsWhileSignedOutAreRefused) {
    std::optional<bool> score, progress;
    // Refusal has two sides: the callback gets false, and no row reaches the store. The empty
    // optional would show up a callback that was dropped.
    gs().ReportScore(100, "board", [&](bool ok) { score = ok; });
    gs().ReportProgress("ach", 100, [&](bool ok) { progress = ok; });
    Flush();
    EXPECT_EQ(score, std::optional<bool>(false));
    EXPECT_EQ(progress, std::optional<bool>(false));
    EXPECT_TRUE(gs().store().TopScores("board", 10).empty());
    gs().ShowLeaderboardUI();
    EXPECT_EQ(gs().openScreen(), nullptr);
}

TEST_F(GameServicesTest, LeaderboardKeepsEachPlayersBestAndMarksThePlayer) {
    // The rival is written straight to the store, which needs no sign-in. 900 lies between the
    // player's last score, 700, and best, 1200, so ranking by the latest score would put the
    // player second and fail.
    gs().store().AddScore("board", "Rival", 900, 1);
    ASSERT_EQ(SignIn(true), std::optional<bool>(true));
    std::optional<bool> ok;
    for (int64_t s : {500, 1200, 700})
        gs().ReportScore(s, "board", [&](bool r) { ok = r; });
    // 2 to the power 40 is 1,099,511,627,776, which does not fit in 32 bits, so any narrowing on
    // the way to the store would change it. A null callback is allowed.
    gs().ReportScore(int64_t(1) << 40, "other", nullptr);
    Flush();
    EXPECT_EQ(ok, std::optional<bool>(true));
    auto rows = gs().store().TopScores("board", 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].player, "Player");
    EXPECT_EQ(rows[0].best, 1200);
    EXPECT_EQ(rows[1].best, 900);
    EXPECT_EQ(gs().store().TopScores("other", 10)[0].best, int64_t(1) << 40);

    // The report to "other" came last, and that board has one row, so LeaderboardRow1 would be
    // missing without this line. A score of 1 leaves the best of 1200 as it is.
    gs().ReportScore(1, "board", nullptr);  // the latest board is shown
    Flush();
    gs().ShowLeaderboardUI();
    GameObject* screen = gs().openScreen();
    ASSERT_NE(screen, nullptr);
    GameObject* first = FindBelow(screen, "LeaderboardRow0");
    GameObject* second = FindBelow(screen, "LeaderboardRow1");
    ASSERT_TRUE(first && second);
    // The search starts at each row, not at the screen, so it shows which row carries the mark.
    EXPECT_NE(FindBelow(first, "PlayerMark"), nullptr);
    EXPECT_EQ(FindBelow(second, "PlayerMark"), nullptr);
    FindBelow(screen, "GameServicesClose")->GetComponent<Button>()->Press();
    EXPECT_EQ(gs().openScreen(), nullptr);
}

TEST_F(GameServicesTest, AchievementProgressNeverGoesBack) {
    ASSERT_EQ(SignIn(true), std::optional<bool>(true));
    // 100 followed by 20 stays at 100, and 250 is cut to 100, so both stored rows end at 100.
    gs().ReportProgress("first", 100, nullptr);
    gs().ReportProgress("first", 20, nullptr);
    gs().ReportProgress("second", 250, nullptr);  // clamped
    std::optional<bool> nan;
    // NaN compares false with every number, so a range check by comparison can let it through. It
    // is refused instead of clamped, and "third" leaves no row, hence two rows below.
    gs().ReportProgress("third", std::nan(""), [&](bool ok) { nan = ok; });
    Flush();
    EXPECT_EQ(nan, std::optional<bool>(false));
    auto rows = gs().store().Achievements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, "first");
    EXPECT_EQ(rows[0].percent, 100);
    EXPECT_EQ(rows[1].percent, 100);
    gs().ShowAchievementsUI();
    ASSERT_NE(gs().openScreen(), nullptr);
    EXPECT_NE(FindBelow(gs().openScreen(), "AchievementRow1"), nullptr);
}

TEST_F(GameServicesTest, NamesAreStoredAsDataNotSql) {
    SdkSettings s = test::FastSettings();
    // The quote would end a string literal and the rest would run as a statement if the name were
    // pasted into the SQL text. The board id holds a quote too, which tests the lookup as well as
    // the insert.
    s.playerName = "x'); DROP TABLE scores; --";
    MakeSdk(s);
    ASSERT_EQ(SignIn(true), std::optional<bool>(true));
    gs().ReportScore(5, "b'oard", nullptr);
    Flush();
    auto rows = gs().store().TopScores("b'oard", 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].player, s.playerName);
}

}  // namespace
}  // namespace lb
