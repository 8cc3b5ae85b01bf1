// The splash's advertising stage with the real start-up hooks: it creates the controller,
// whose start-up starts the mediation SDK, and waits for the SDK before the next stage, at
// most 10 s.
#include <gtest/gtest.h>

#include "content/splash/SplashContent.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "game/app/SplashScene.h"
#include "game/app/StartupHooks.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/gamecenter/GameCenterManager.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"
#include "support/EngineFixture.h"

namespace lb::test {
namespace {

// Drives the real splash scene, so the stage is judged by its effects: which managers exist and
// what was logged.
class SplashAdsStageTest : public EngineTest {
protected:
    ~SplashAdsStageTest() override { m_engine.reset(); }
    void Launch(const SdkSettings& settings) {
        // Comes before the scene is loaded, because the stage starts the mediation held by this
        // Sdk.
        m_sdk = &Sdk::Create(settings);
        auto& scenes = m_engine->scenes();
        scenes.RegisterScene(splash::kSceneName,
                             [](Scene& s) { splash::BuildSplashScene(s, DefaultStartupHooks()); });
        // Gives the splash a scene to move on to once its stages are done.
        scenes.RegisterScene(SplashScene::kNextScene, splash::BuildPlaceholderGameScene);
        ASSERT_TRUE(scenes.LoadScene(splash::kSceneName));
    }
    // The later stage creates this manager, so its existence shows that the advertising stage has
    // let go. Existing() only looks and creates nothing.
    bool NextStageRan() { return GameCenterManager::Existing() != nullptr; }
    Sdk* m_sdk = nullptr;
};

TEST_F(SplashAdsStageTest, TheNextStageWaitsUntilTheMediationSdkHasStarted) {
    SdkSettings s;
    // A start at 1.5 s lies between the checks at 1 s and 2 s.
    s.ads.control.slowSeconds = 1.5;
    Launch(s);
    m_engine->StepSeconds(1.0f);
    ASSERT_NE(AdsManager::Existing(), nullptr) << "the stage creates the controller";
    EXPECT_FALSE(m_sdk->ads().IsInitialized());
    EXPECT_FALSE(NextStageRan());
    m_engine->StepSeconds(1.0f);
    EXPECT_TRUE(m_sdk->ads().IsInitialized());
    EXPECT_TRUE(NextStageRan());
}

TEST_F(SplashAdsStageTest, AMediationSdkThatNeverStartsIsWaitedForTenSeconds) {
    SdkSettings s;
    s.ads.control.fail = true;
    Launch(s);
    // 9.5 s is still inside the 10 s limit and 9.5 + 1 = 10.5 s is past it, so the stage neither
    // gives up early nor waits forever.
    m_engine->StepSeconds(9.5f);
    EXPECT_FALSE(NextStageRan());
    m_engine->StepSeconds(1.0f);
    EXPECT_TRUE(NextStageRan());
    EXPECT_TRUE(m_engine->log().Contains("did not start within 10 seconds"));
}

}  // namespace
}  // namespace lb::test
