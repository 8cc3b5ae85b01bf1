#pragma once
// A fixture that loads the real game scene with its screens, an Sdk with recording stand-ins,
// and helpers to press the screens' buttons by name.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/game/GameLayout.h"
#include "content/game/GameScene.h"
#include "content/screens/Screens.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/app/MainManager.h"
#include "game/app/stages/StageManager.h"
#include "game/board/GameManager.h"
#include "game/board/GameScript.h"
#include "sdk/Sdk.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/core/DesktopShell.h"
#include "support/EngineFixture.h"

namespace lb::test {

/// Records every analytics event as "name/parameter/value".
class RecordingAnalytics : public Analytics {
public:
    explicit RecordingAnalytics(std::shared_ptr<std::vector<std::string>> log)
        : m_log(std::move(log)) {}
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override {
        onDone(DependencyStatus::Available);
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void LogEvent(const std::string& name, const std::string& parameter,
                  const std::string& value) override {
        m_log->push_back(name + "/" + parameter + "/" + value);
    }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>&) override {
        m_log->push_back(name);
    }

private:
    std::shared_ptr<std::vector<std::string>> m_log;
};

/// Keeps what the share and open calls hand to the desktop.
class QuietShell : public DesktopShell {
public:
    explicit QuietShell(std::shared_ptr<std::vector<std::string>> opened)
        : m_opened(std::move(opened)) {}
    void SetClipboardText(const std::string& text) override { m_opened->push_back("text:" + text); }
    void OpenUrl(const std::string& url) override { m_opened->push_back(url); }

private:
    std::shared_ptr<std::vector<std::string>> m_opened;
};

class ScreensTest : public EngineTest {
protected:
    ScreensTest() { Launch(); }
    ~ScreensTest() override { m_engine.reset(); }

    /// A new engine (same data folder) with that language and country, stored settings from
    /// `before`, and the game scene loaded on its title state.
    void Launch(const std::string& language = "en", const std::string& country = "US",
                const std::function<void()>& before = {}) {
        m_engine.reset();
        EngineConfig c = MakeConfig();
        c.language = language;
        c.country = country;
        c.steppedClock = 1'700'000'000;
        m_engine = std::make_unique<Engine>(c);
        m_events->clear();
        m_urls->clear();
        m_shared->clear();
        Sdk& sdk = Sdk::Create(m_sdkSettings);
        sdk.SetAnalytics(std::make_unique<RecordingAnalytics>(m_events));
        sdk.SetShell(std::make_unique<QuietShell>(m_shared));
        m_engine->device().SetUrlOpener([urls = m_urls](const std::string& url) {
            urls->push_back(url);
            return true;
        });
        if (before)
            before();
        game::RegisterGameScene(m_engine->scenes(), false);
        m_engine->scenes().LoadScene(game::kGameSceneName);
        Frames(2);
    }

    void Frames(int n) { m_engine->StepFrames(n); }
    void Seconds(float s) { m_engine->StepSeconds(s); }

    MainManager& main() { return *MainManager::Existing(); }
    GameScript& gs() { return *GameScript::Existing(); }
    GameManager& gm() { return *GameManager::Existing(); }

    /// The active button with that object name, or null.
    Button* FindButton(const std::string& name) {
        for (Button* b : m_engine->FindObjectsOfType<Button>())
            if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy())
                return b;
        return nullptr;
    }
    /// Invokes the handlers of the active button with that name, as a tap would.
    void Click(const std::string& name) {
        Button* b = FindButton(name);
        ASSERT_NE(b, nullptr) << "no active button " << name;
        b->onClick.Invoke();
    }
    /// The component T on the first child of an open container, or null.
    template <class T>
    T* PopupIn(const Ref<GameObject>& container) {
        if (!container || !container->activeInHierarchy() ||
            container->transform()->childCount() == 0)
            return nullptr;
        return container->transform()->GetChild(0)->gameObject()->GetComponent<T>();
    }
    bool IsOpen(const Ref<GameObject>& container) {
        return container && container->activeInHierarchy();
    }
    /// The scene's stage manager with the shipped map "basic" (the fixture's engine has no
    /// asset bundle: it is read from the sources); null without a manager.
    StageManager* WithShippedStages() {
        StageManager* sm = StageManager::Existing();
        if (sm && sm->m_maps.empty()) {
            std::ifstream in(std::string(LB_SOURCE_DIR) + "/assets/maps/basic.txt");
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_TRUE(sm->AddMap("basic", text.str()));
        }
        return sm;
    }
    /// Plays from the title into a game (the start animation runs to its end).
    void StartFromTitle() {
        Click(screens::kPlayButton);
        Seconds(0.7f);
    }
    int Count(const std::string& event) {
        int n = 0;
        for (const auto& e : *m_events)
            n += e.rfind(event, 0) == 0;
        return n;
    }

    /// The stand-ins' settings for the next Launch: by default ads never finish loading within
    /// a test, so that no interstitial covers the screens.
    SdkSettings m_sdkSettings = [] {
        SdkSettings s;
        s.ads.loadSeconds = s.adNetwork.loadSeconds = 3600;
        return s;
    }();
    std::shared_ptr<std::vector<std::string>> m_events =
        std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<std::string>> m_urls = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<std::string>> m_shared =
        std::make_shared<std::vector<std::string>>();
};

}  // namespace lb::test
