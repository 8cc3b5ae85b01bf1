// The splash start-up: its stage order, the analytics task, the bounded ads wait, the language,
// the intro sound and the loading bar.

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/AppFixture.h"
#include "content/splash/SplashContent.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/AnimatorCallback.h"
#include "game/app/LoadingProgress.h"
#include "game/app/SplashScene.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/localization/Localization.h"

namespace lb {
namespace {

/// Records the frame in which each stage's hook ran.
struct StageLog {
    // One entry per stage that ran, oldest first, with the frame count at that moment. A stage
    // that was skipped has no entry at all.
    std::vector<std::pair<std::string, long long>> stages;
    // Read afresh each time the start-up asks whether the ads are up, so a test can flip it after
    // Launch().
    bool adsReady = true;

    // The hooks capture this, so the log must stay at the same address while the scene uses them.
    // Clearing it with log = {} keeps that address and only empties the entries and resets
    // adsReady.
    StartupHooks Hooks() {
        StartupHooks h;
        // The inner lambda keeps the bare pointer, so name must outlive the hooks. The string
        // literals passed below live for the whole program.
        auto mark = [this](const char* name) {
            return [this, name] { stages.emplace_back(name, Time::frameCount()); };
        };
        h.loadUserData = mark("user");
        h.touchGameData = mark("gameData");
        h.touchConfig = mark("config");
        h.initAds = mark("ads");
        h.adsInitialized = [this] { return adsReady; };
        h.touchGameCenter = mark("gameCenter");
        h.touchNotifications = mark("notifications");
        return h;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& s : stages)
            out.push_back(s.first);
        return out;
    }
    // Gives the frame of the first entry with that name, or -1 when the stage has not run.
    // Started() waits for a value of 0 or more, so the "not run" value has to stay negative.
    long long frameOf(const std::string& name) const {
        for (auto& s : stages)
            if (s.first == name)
                return s.second;
        return -1;
    }
};

class SplashStartup : public test::AppTest {
protected:
    /// Builds the real splash scene with recording hooks and a stand-in game scene.
    void Launch() {
        auto& scenes = m_engine->scenes();
        // The builder makes the hooks from the fixture's own log when it runs, so the stages of
        // this scene are recorded where the tests read them.
        scenes.RegisterScene(splash::kSceneName,
                             [this](Scene& s) { splash::BuildSplashScene(s, log.Hooks()); });
        // The splash ends by loading the scene of this name, so it must be registered before the
        // last test can reach it.
        scenes.RegisterScene(SplashScene::kNextScene, splash::BuildPlaceholderGameScene);
        // A failed ASSERT returns from Launch() only, not from the test that called it.
        ASSERT_TRUE(scenes.LoadScene(splash::kSceneName));
    }
    // Steps the engine until the stage is in the log and returns false when the time runs out. The
    // default of 5 seconds is shorter than the ten-second ads wait, so a test that sits through
    // that wait must pass a longer limit.
    bool Started(const std::string& stage, float seconds = 5) {
        return StepUntil([&] { return log.frameOf(stage) >= 0; }, seconds);
    }
    /// An object of the active scene by name, active or not.
    GameObject* Find(const char* name) {
        for (auto& root : m_engine->scenes().activeScene().roots())
            if (GameObject* found = FindIn(root.get(), name))
                return found;
        return nullptr;
    }
    // Checks the object itself before its children, so with duplicate names the outermost on a
    // branch is found first. It does not look at the active state, which is how the hidden loading
    // bar can be found.
    static GameObject* FindIn(GameObject* obj, const std::string& name) {
        if (obj->name() == name)
            return obj;
        for (auto& child : obj->children())
            if (GameObject* found = FindIn(child.get(), name))
                return found;
        return nullptr;
    }

    StageLog log;
};

TEST_F(SplashStartup, RunsEachStageAtLeastOneFrameAfterThePrevious) {
    Launch();
    ASSERT_TRUE(Started("notifications"));
    const std::vector<std::string> order = {"user", "gameData",   "config",
                                            "ads",  "gameCenter", "notifications"};
    EXPECT_EQ(log.names(), order);
    // Each stage is compared with the one before it, so the loop starts at 1. Equal frames fail,
    // because two stages in one frame would mean that no frame was drawn between them.
    for (size_t i = 1; i < order.size(); ++i) {
        if (order[i] == "gameCenter") {
            // The advertising controller and the game-services manager share a stage when the
            // mediation SDK is already up.
            EXPECT_EQ(log.frameOf("gameCenter"), log.frameOf("ads"));
            continue;
        }
        EXPECT_GT(log.frameOf(order[i]), log.frameOf(order[i - 1])) << order[i];
    }
}

TEST_F(SplashStartup, AnalyticsFailureSkipsTheConfigManagerAndGoesOn) {
    // The settings have to be in place before Launch(), since the splash scene meets the analytics
    // as it starts. The lambda is called on the spot to pass a changed copy of FastSdk() as one
    // argument.
    Reset({}, [] {
        auto s = FastSdk();
        s.analytics.fail = true;
        return s;
    }());
    Launch();
    ASSERT_TRUE(Started("notifications"));
    EXPECT_EQ(log.frameOf("config"), -1);
}

// Throws before the callback is called, so a start-up that waited for the callback alone would
// hang here.
class ThrowingAnalytics : public Analytics {
public:
    void CheckAndFixDependencies(std::function<void(DependencyStatus)>) override {
        throw std::runtime_error("no analytics here");
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
    void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {}
};

TEST_F(SplashStartup, AnAnalyticsExceptionEndsTheTaskAndStartUpGoesOn) {
    m_sdk->SetAnalytics(std::make_unique<ThrowingAnalytics>());
    Launch();
    ASSERT_TRUE(Started("notifications"));
    EXPECT_EQ(log.frameOf("config"), -1);
}

TEST_F(SplashStartup, WaitsForTheMediationSdkAndGoesOnWhenItStarts) {
    log.adsReady = false;
    Launch();
    ASSERT_TRUE(Started("ads"));
    // One second is well inside the ten-second limit, so a missing gameCenter entry shows waiting
    // and not giving up.
    m_engine->StepSeconds(1);
    EXPECT_EQ(log.frameOf("gameCenter"), -1);
    log.adsReady = true;
    const long long ready = Time::frameCount();
    ASSERT_TRUE(Started("gameCenter"));
    // The flag is flipped between frames, so the very next frame is the first that can see it.
    EXPECT_EQ(log.frameOf("gameCenter"), ready + 1);
}

TEST_F(SplashStartup, GivesUpOnTheMediationSdkAfterTenSeconds) {
    log.adsReady = false;
    Launch();
    ASSERT_TRUE(Started("ads"));
    const double since = Time::unscaledTime();
    // The limit of 12 seconds leaves room for the full ten-second wait. The time is measured from
    // the ads stage, not from the launch.
    ASSERT_TRUE(Started("gameCenter", 12));
    EXPECT_NEAR(Time::unscaledTime() - since, 10, 0.1);
    EXPECT_TRUE(Started("notifications"));
}

// Only Korean on a device that is not Korean falls back to English. Japanese on an English device
// stays as chosen, so the device language is not simply copied over.
TEST_F(SplashStartup, KoreanInterfaceOnlyOnAKoreanDevice) {
    struct Case {
        const char* device;
        const char* current;
        const char* expected;
    };
    for (const Case& c : {Case{"en", "Korean", "English"}, Case{"ko", "Korean", "Korean"},
                          Case{"en", "Japanese", "Japanese"}}) {
        Reset([&](EngineConfig& cfg) { cfg.language = c.device; });
        // Without this the "notifications" entry of the case before would make Started() return at
        // once, before the new scene had run.
        log = {};
        m_sdk->localization().SetCurrentLanguage(c.current);
        Launch();
        ASSERT_TRUE(Started("notifications"));
        m_engine->StepFrames(2);
        EXPECT_EQ(m_sdk->localization().CurrentLanguage(), c.expected) << c.device << c.current;
    }
}

// Both switches must be on for the intro sound, and a switch that was never stored counts as on.
// One 0 is enough to disable the audio source, whichever switch holds it.
TEST_F(SplashStartup, IntroSoundFollowsBothSoundSwitches) {
    struct Case {
        int fx, bgm;  // -1: absent
        bool enabled;
    };
    for (const Case& c : {Case{-1, -1, true}, Case{1, 0, false}, Case{0, 1, false}}) {
        Reset({});
        log = {};
        // A negative value leaves the key unset, which is a different case from storing 0.
        if (c.fx >= 0)
            Prefs::SetInt("IsFxOn", c.fx);
        if (c.bgm >= 0)
            Prefs::SetInt("IsBgmOn", c.bgm);
        Launch();
        ASSERT_TRUE(Started("notifications"));
        m_engine->StepFrames(3);
        auto* audio = Find("SplashScene")->GetComponent<AudioSource>();
        EXPECT_EQ(audio->enabled(), c.enabled) << c.fx << "," << c.bgm;
    }
}

TEST_F(SplashStartup, ShowsTheLoadingBarAfterTheIntroAndLoadsTheGameScene) {
    Launch();
    GameObject* bar = Find("LoadingBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(Started("notifications"));
    EXPECT_FALSE(bar->activeSelf());
    // Found while still hidden, and the same pointer is then polled until the object turns active.
    // Both pointers belong to the splash scene, so they are not used after the load has finished.
    GameObject* text = Find("LoadingText");
    ASSERT_TRUE(StepUntil([&] { return text->activeSelf(); }, 5));
    EXPECT_TRUE(bar->activeSelf());
    // The frame that showed the bar began the load: the loader reports 0 there.
    EXPECT_EQ(text->GetComponent<Text>()->text(), "Loading 10%");
    EXPECT_NEAR(bar->GetComponent<Image>()->fillAmount(), 0.1f, 1e-6);
    ASSERT_TRUE(StepUntil([&] { return m_engine->scenes().activeScene().name() == "GameScene"; }));
}

// The shown fraction is the loader's progress plus 0.1, so 0.45 gives a fill of 0.55 and "Loading
// 55%", and 0.9 already fills the bar.
TEST(LoadingProgressText, ShowsTenPercentAtTheStartAndAFullBarAtNinetyPercent) {
    struct Case {
        float p;
        float fill;
        const char* text;
    };
    for (const Case& c : {Case{0, 0.1f, "Loading 10%"}, Case{0.45f, 0.55f, "Loading 55%"},
                          Case{0.9f, 1.0f, "Loading 100%"}}) {
        const LoadingProgress shown = LoadingProgress::For(c.p);
        EXPECT_NEAR(shown.fill, c.fill, 1e-6) << c.p;
        EXPECT_EQ(shown.text, c.text);
    }
}

// A height of 1920 is brought to 1280, a factor of 2/3, and the width follows: 1080 becomes 720.
// The ads rate is the same factor. A height of exactly 1280 is left alone and keeps a rate of 1.
TEST(AndroidScreenFit, ShrinksOnlyScreensTallerThan1280) {
    const ScreenFit tall = ScreenFit::ForAndroid(1080, 1920);
    EXPECT_TRUE(tall.changed);
    EXPECT_EQ(tall.width, 720);
    EXPECT_EQ(tall.height, 1280);
    EXPECT_NEAR(tall.adsRate, 1280.0f / 1920.0f, 1e-6);
    const ScreenFit exact = ScreenFit::ForAndroid(720, 1280);
    EXPECT_FALSE(exact.changed);
    EXPECT_EQ(exact.adsRate, 1);
    EXPECT_EQ(exact.height, 1280);
}

}  // namespace
}  // namespace lb
