#pragma once
// The whole game started as the executable starts it (splash, then the game scene) over a
// data folder kept between launches, with the desktop stand-ins and a recording shell
// ("text:" and the clipboard text, or the address opened).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "content/game/GameScene.h"
#include "content/splash/SplashContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "screens/ScreensFixture.h"
#include "sdk/gameservices/DesktopGameServices.h"

namespace lb::test {

class GameLaunchTest : public AppTest {
protected:
    /// Starts the game afresh (a new engine over the same data folder) from the splash scene.
    void Launch(SdkSettings settings = FastSdk()) {
        if (m_engine)
            m_engine->prefs().Save();  // as quitting the app commits them
        Reset({}, settings);
        m_desktop->clear();
        m_sdk->SetShell(std::make_unique<QuietShell>(m_desktop));
        game::RegisterGameScene(m_engine->scenes(), /*startPlaying=*/false);
        splash::RegisterSplashScene(m_engine->scenes());
        m_engine->scenes().LoadScene(splash::kSceneName);
    }
    DesktopGameServices& services() {
        return static_cast<DesktopGameServices&>(m_sdk->gameServices());
    }
    bool InGameScene() { return m_engine->scenes().activeScene().name() == "GameScene"; }
    /// The active, interactable button with that object name, or null.
    Button* FindButton(const std::string& name) {
        for (Button* b : m_engine->FindObjectsOfType<Button>())
            if (b->gameObject()->name() == name && b->isActiveAndEnabled() && b->IsInteractable())
                return b;
        return nullptr;
    }
    /// Waits for the button (at most `seconds`) and taps it.
    void Tap(const std::string& name, float seconds = 10) {
        ASSERT_TRUE(StepUntil([&] { return FindButton(name) != nullptr; }, seconds))
            << "no button " << name;
        FindButton(name)->Press();
        m_sdk->Flush();
        m_engine->StepFrames(2);
    }
    int StoredInt(const char* key) { return Prefs::GetInt(key, -1); }

    std::shared_ptr<std::vector<std::string>> m_desktop =
        std::make_shared<std::vector<std::string>>();
};

}  // namespace lb::test
