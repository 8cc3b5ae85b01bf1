// Game services as a player meets them: the one automatic sign-in at start and the
// "GameCenterFail" rule across launches, the leaderboard and achievements buttons, reports
// while signed out, and the on-demand sign-in with its two requests.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "apps/game/drive/DriveSession.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/data/Static.h"
#include "game/data/StoredKeys.h"
#include "game/services/config/Define.h"
#include "game/services/gamecenter/GameCenterController.h"
#include "game/services/gamecenter/GameCenterManager.h"
#include "services/ServicesFixture.h"

namespace lb::test {
namespace {

class GameServicesFlow : public GameLaunchTest {};

TEST_F(GameServicesFlow, DeclinedAtFirstRunThenSignedInFromTheLeaderboard) {
    // First run: the automatic sign-in asks, and the player cancels.
    Launch();
    ASSERT_TRUE(StepUntil([&] { return services().signInOverlay() != nullptr; }));
    EXPECT_TRUE(services().initialized());
    EXPECT_TRUE(services().activated());
    Tap("GameServicesCancel");
    EXPECT_EQ(StoredInt(StoredKeys::GameCenterFail), 1);

    // Second run: no sign-in is attempted.
    Launch();
    ASSERT_TRUE(StepUntil([&] { return InGameScene(); }, 15));
    m_engine->StepSeconds(1);
    EXPECT_EQ(services().signInRequests(), 0);
    EXPECT_EQ(services().signInOverlay(), nullptr);
    EXPECT_TRUE(services().activated());

    // The leaderboard button signs in first, then opens the board.
    m_engine->log().ClearEntries();
    Tap("ButtonLeaderboard");
    ASSERT_NE(services().signInOverlay(), nullptr);
    EXPECT_TRUE(m_engine->log().Contains("Social not authenticated"));
    EXPECT_EQ(services().openScreen(), nullptr);
    Tap("GameServicesSignIn");
    EXPECT_TRUE(m_engine->log().Contains("Authenticated, checking achievements"));
    ASSERT_NE(services().openScreen(), nullptr);
    EXPECT_EQ(services().openScreen()->name(), "GameServicesLeaderboard");
    EXPECT_EQ(StoredInt(StoredKeys::GameCenterFail), 0);

    // Third run: the automatic sign-in is back, and the remembered profile needs no prompt.
    Launch();
    ASSERT_TRUE(StepUntil([] { return GameCenterManager::IsSignedIn(); }, 15));
    EXPECT_EQ(services().signInRequests(), 1);
    EXPECT_EQ(services().signInOverlay(), nullptr);
    EXPECT_EQ(StoredInt(StoredKeys::GameCenterFail), 0);
}

TEST_F(GameServicesFlow, AFailedAutomaticSignInIsRememberedAndTheScreensStayClosed) {
    SdkSettings failing = FastSdk();
    failing.gameServices.fail = true;
    Launch(failing);
    ASSERT_TRUE(StepUntil([&] { return StoredInt(StoredKeys::GameCenterFail) == 1; }));
    ASSERT_TRUE(StepUntil([&] { return InGameScene(); }, 15));
    m_engine->log().ClearEntries();
    Tap("ButtonLeaderboard");
    EXPECT_TRUE(m_engine->log().Contains("Failed to authenticate"));
    EXPECT_EQ(services().openScreen(), nullptr);
    EXPECT_EQ(StoredInt(StoredKeys::GameCenterFail), 1);
}

TEST_F(GameServicesFlow, AchievementsWhileSignedInOpenAtOnce) {
    Launch();
    ASSERT_TRUE(StepUntil([&] { return services().signInOverlay() != nullptr; }));
    Tap("GameServicesSignIn");
    ASSERT_TRUE(StepUntil([&] { return InGameScene(); }, 15));
    const int requests = services().signInRequests();

    Tap("ButtonAchievements");  // the main screen's button, through the controller
    ASSERT_NE(services().openScreen(), nullptr);
    EXPECT_EQ(services().openScreen()->name(), "GameServicesAchievements");
    Tap("GameServicesClose");
    EXPECT_EQ(services().openScreen(), nullptr);

    GameCenterManager::Instance()->ShowAchieveMent();
    ASSERT_NE(services().openScreen(), nullptr);
    EXPECT_EQ(services().openScreen()->name(), "GameServicesAchievements");
    EXPECT_EQ(services().signInRequests(), requests);
}

TEST_F(GameServicesFlow, APlayedMoveReachesTheLeaderboardWhileSignedIn) {
    SdkSettings noAds = FastSdk();
    noAds.ads.fill = 0;  // no interstitial over the board at the game's start
    Launch(noAds);
    ASSERT_TRUE(StepUntil([&] { return services().signInOverlay() != nullptr; }));
    Tap("GameServicesSignIn");
    Tap("ButtonPlay", 15);
    m_engine->StepSeconds(1);
    if (FindButton("ButtonGotIt"))
        Tap("ButtonGotIt");  // the first start's tutorial
    drive::DriveSession session(*m_engine);
    ASSERT_EQ(session.Run("deal 0 0 0").value("ok", false), true);
    ASSERT_EQ(session.Run("drop 0 0 0").value("placed", false), true);  // one block: 10 points
    const auto rows = services().store().TopScores(Define::Get().LEADERBOARD_ID, 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].best, 10);
    EXPECT_EQ(rows[0].player, services().playerName());

    session.Run("step 0.5");
    GameCenterManager::Instance()->ShowLeaderBoard();
    ASSERT_NE(services().openScreen(), nullptr);
    EXPECT_NE(GameObject::Find("PlayerMark"), nullptr);  // the player's own row is marked
}

TEST_F(GameServicesFlow, ReportsWhileSignedOutReachNothing) {
    Launch();
    ASSERT_TRUE(StepUntil([&] { return services().signInOverlay() != nullptr; }));
    Tap("GameServicesCancel");
    GameCenterManager& gc = *GameCenterManager::Instance();
    gc.ReportLeaderboard("board", 120);
    gc.ProgressAchievement("CgkIplaceholderG01");
    GameCenterManager::ReportScoreIfSignedIn("board", 130);
    EXPECT_EQ(services().reports(), 0);
    EXPECT_TRUE(services().store().TopScores("board", 10).empty());

    // Signed in, the same calls arrive: the score widened to 64 bits, the unlock at 100 %.
    gc.ShowLeaderBoard();
    Tap("GameServicesSignIn");
    gc.ReportLeaderboard("board", 2'147'483'647);
    GameCenterManager::ReportScoreIfSignedIn("board", 5'000'000'000);
    gc.ProgressAchievement("CgkIplaceholderG01");
    EXPECT_EQ(services().reports(), 3);
    const auto rows = services().store().TopScores("board", 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].best, 5'000'000'000);
    const auto achievements = services().store().Achievements();
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_EQ(achievements[0].percent, 100.0);
}

TEST_F(GameServicesFlow, LoginGameCenterAnswersWithTheSecondRequestOnly) {
    // Game services whose two sign-in requests (the SDK's own and the local user's) are kept
    // apart and answered by the test.
    struct Split : GameServices {
        struct User : LocalUser {
            Split* owner = nullptr;
            bool authenticated() const override { return owner->signedIn; }
            void Authenticate(std::function<void(bool)> done) override {
                owner->userRequests.push_back(std::move(done));
            }
        } user;
        std::vector<std::function<void(bool)>> sdkRequests, userRequests;
        bool signedIn = false, debugLog = false;
        int initialised = 0, activations = 0;
        Split() { user.owner = this; }
        void InitializeInstance(const GameServicesConfiguration&) override { ++initialised; }
        void SetDebugLogEnabled(bool on) override { debugLog = on; }
        void Activate() override { ++activations; }
        void Authenticate(std::function<void(bool)> done) override {
            sdkRequests.push_back(std::move(done));
        }
        LocalUser& localUser() override { return user; }
        void ShowLeaderboardUI() override {}
        void ShowAchievementsUI() override {}
        void ReportScore(int64_t, const std::string&, std::function<void(bool)>) override {}
        void ReportProgress(const std::string&, double, std::function<void(bool)>) override {}
    };
    auto owned = std::make_unique<Split>();
    Split& fake = *owned;
    m_sdk->SetGameServices(std::move(owned));

    // Outside the game scene the first call makes a controller, and later calls find it.
    GameCenterController* controller = GameCenterController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(m_engine->FindObjectOfType<GameCenterController>(), controller);
    EXPECT_EQ(GameCenterController::Instance(), controller);

    std::vector<bool> answers;
    controller->LoginGameCenter([&](bool ok) { answers.push_back(ok); });
    ASSERT_EQ(fake.sdkRequests.size(), 1u);
    ASSERT_EQ(fake.userRequests.size(), 1u);
    EXPECT_EQ(fake.initialised, 1);
    EXPECT_EQ(fake.activations, 1);
    EXPECT_TRUE(fake.debugLog);

    // The SDK's own answer is logged and remembered but does not reach the caller.
    fake.sdkRequests[0](true);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(m_engine->log().Contains("Success"));
    EXPECT_EQ(Static::IsCanceledLoginGameCenter(), 0);
    // The local user's answer reaches the caller and has the last word.
    fake.userRequests[0](false);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(m_engine->log().Contains("Failed to authenticate"));
    EXPECT_EQ(Static::IsCanceledLoginGameCenter(), 1);

    // Signed in: true at once, and no request is made.
    fake.signedIn = true;
    controller->LoginGameCenter([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(fake.sdkRequests.size(), 1u);
    EXPECT_EQ(fake.userRequests.size(), 1u);
}

}  // namespace
}  // namespace lb::test
