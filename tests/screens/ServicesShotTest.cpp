// The game services' sign-in, leaderboard and achievements screens and the share sheet drawn
// off screen over the title, at a phone size (and a tablet size when the pictures are kept in
// $LB_SCREENSHOT_DIR). The test checks that each draws its main control where it belongs.
#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlPictureDecoder.h"
#include "game/services/config/Define.h"
#include "game/services/gamecenter/GameCenterManager.h"
#include "game/services/native/KWNative.h"
#include "screens/ShotFixture.h"
#include "sdk/gameservices/DesktopGameServices.h"

namespace lb::test {
namespace {

class ServicesShotTest : public ShotTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        const auto [w, h] = GetParam();
        if (w > 1000 && !Keeping())
            GTEST_SKIP() << "set LB_SCREENSHOT_DIR to draw the tablet size";
        DrawAt(w, h);
    }
    DesktopGameServices& services() {
        return static_cast<DesktopGameServices&>(Sdk::Get().gameServices());
    }
    void Shot(const std::string& what, Vec2 world) {
        Frames(1);
        ShotAs("services-" + what + "-" + m_size, world);
    }
};

TEST_P(ServicesShotTest, SignInLeaderboardAchievementsAndShareSheet) {
    GameCenterManager& gc = *GameCenterManager::Instance();
    Frames(2);
    Shot("sign-in", {-120, -115});  // the automatic sign-in at the first run
    Click("GameServicesSignIn");
    Frames(2);

    // A board with a few players, the local one among them.
    ScoreStore& store = services().store();
    const std::pair<const char*, int64_t> others[] = {
        {"Mira", 18420}, {"Jun", 15110}, {"Aiyana", 9875},  {"Tomasz", 7340},
        {"Léa", 6120},   {"Kofi", 4480}, {"Sun-hee", 2210}, {"Ravi", 1290}};
    for (auto [name, score] : others)
        store.AddScore(Define::Get().LEADERBOARD_ID, name, score, 1);
    gc.ReportLeaderboard(Define::Get().LEADERBOARD_ID, 8265);
    gc.ShowLeaderBoard();
    Shot("leaderboard", {-100, -405});
    Click("GameServicesClose");

    const Define& d = Define::Get();
    gc.ProgressAchievement(d.AchieveGamePlay[0]);
    gc.ProgressAchievement(d.AchieveNewRecord[0]);
    store.SetProgress(d.AchieveGamePlay[1], 66.7, 1);
    store.SetProgress(d.AchieveQuest[0], 40, 1);
    store.SetProgress(d.AchieveGamePlay[2], 20, 1);
    gc.ShowAchieveMent();
    Shot("achievements", {-100, -405});
    Click("GameServicesClose");

    // The title's share button: the screenshot is written, decoded and shown on the sheet.
    m_engine->SetPictureDecoder(std::make_unique<sdl::SdlPictureDecoder>());
    Click("ButtonShare");
    Frames(3);
    Shot("share-picture", {-110, -480});
    EXPECT_NE(GameObject::Find("Thumbnail"), nullptr);
    Click("ShareSheetDone");
    KWNative::Instance()->PopEmailWindow("Support Mail",
                                         "Descript Issue(Lustre Blocks) :", d.EMAIL_URL);
    Shot("share-mail", {-110, -480});
}

INSTANTIATE_TEST_SUITE_P(Sizes, ServicesShotTest,
                         testing::Values(std::pair{540, 960}, std::pair{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace lb::test
