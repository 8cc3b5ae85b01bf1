/*
 * Runs the start-up as a chain of coroutines. Awake settles the frame rate and screen size, then
 * Start launches the staged routine, which polls a shared task object for analytics and after that
 * waits a limited time for advertising. The end of the intro animation, not the routine itself,
 * reveals the loading widgets and starts the scene load. Stages hand over by yielding a frame, so
 * a new one belongs between two yields.
 */
#include "game/app/SplashScene.h"
#include "game/data/GameData.h"

#include <exception>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/AnimatorCallback.h"
#include "game/app/LoadingProgress.h"
#include "game/corelib/StringTable.h"
#include "sdk/Sdk.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/localization/Localization.h"
#include "sdk/social/SocialNetwork.h"

namespace lb {

namespace {

void Call(const std::function<void()>& fn) {
    if (fn)
        fn();
}

void StartSocialNetwork() {
    Sdk::Get().social().Init([] {
        // Looked up again instead of captured, so an answer that comes when no SDK exists is
        // ignored.
        Sdk* sdk = Sdk::Find();
        if (!sdk)
            return;
        sdk->social().ActivateApp();
        sdk->social().FetchDeferredAppLink(
            [](const AppLinkResult& result) { Log::Info("DeepLink " + result.url); });
    });
}

}  // namespace

void SplashScene::Awake() {
    Engine& engine = Engine::Get();
    engine.time().targetFrameRate = 60;
    if (Application::platform() != "Android")
        return;
    Device& device = engine.device();
    const ScreenFit fit = ScreenFit::ForAndroid(device.screenWidth(), device.screenHeight());
    // An unchanged fit leaves both the advertising scale and the screen size as they were.
    if (!fit.changed)
        return;
    if (hooks.setAdsRate)
        hooks.setAdsRate(fit.adsRate);
    device.SetScreenSize(fit.width, fit.height);
}

void SplashScene::Start() {
    StartCoroutine(StartRoutine());
}

Routine SplashScene::StartRoutine() {
    // 1. The player record and the social-network SDK.
    Call(hooks.loadUserData);
    StartSocialNetwork();
    co_await NextFrame{};

    // 2. The stored-settings facade.
    Call(hooks.touchGameData);
    co_await NextFrame{};

    // 3-4. The analytics dependency check; the routine goes on however the task ends.
    const auto task = InitFirebase();
    // This loop has no time limit, so every exit of AnalyticsTask must set completed or the
    // start-up stays here.
    while (!task->completed)
        co_await NextFrame{};

    // 5-6. The advertising controller, then the wait for the mediation SDK (bounded).
    Call(hooks.initAds);
    if (hooks.adsInitialized && !hooks.adsInitialized()) {
        // Unscaled time keeps the limit independent of the game's time scale. With a start at 3.0
        // the wait is given up on the first frame at 13.0 or later.
        const double since = Engine::Get().time().unscaledTime;
        co_await NextFrame{};
        while (!hooks.adsInitialized()) {
            if (Engine::Get().time().unscaledTime - since >= kAdsWaitLimit) {
                Log::Warning("Ad mediation did not start within 10 seconds; going on");
                break;
            }
            co_await NextFrame{};
        }
    }
    Call(hooks.touchGameCenter);
    co_await NextFrame{};

    // 7. The notification manager.
    Call(hooks.touchNotifications);
    co_await NextFrame{};

    // 8. A Korean interface only on a Korean device.
    Localization& localization = Sdk::Get().localization();
    if (localization.CurrentLanguage() == "Korean" && localization.SystemLanguage() != "Korean")
        localization.SetCurrentLanguage("English");
    co_await NextFrame{};

    // 9. The intro sound, the analytics event and the intro animation.
    AudioSource* intro = gameObject()->GetComponent<AudioSource>();
    // Both switches must be on, and a switch that was never stored counts as on.
    if (Prefs::GetInt("IsFxOn", 1) == 1 && Prefs::GetInt("IsBgmOn", 1) == 1 && intro)
        intro->SetEnabled(true);
    Analytics& analytics = Sdk::Get().analytics();
    // Collection follows the stored consent: no event for an EU player before acceptance.
    const GameData* data = GameData::Instance();
    // Missing settings count as no consent. This must stay ahead of LogEvent, or the event would
    // be sent under the previous collection setting.
    analytics.SetAnalyticsCollectionEnabled(data && data->IsAcceptedStipulationEU());
    analytics.LogEvent("Scene", "Scene", "Splash");
    // The scene load hangs on this callback; nothing else calls OnIntroPlayed.
    if (m_animator)
        m_animator->Play(kIntroClip, [this] { OnIntroPlayed(); });
    else
        Log::Error("SplashScene: no intro animator; the game scene is not loaded");
}

// The task is shared between the caller and the coroutine, so its flags stay valid whichever of
// them lets go first.
std::shared_ptr<AnalyticsStartupTask> SplashScene::InitFirebase() {
    auto task = std::make_shared<AnalyticsStartupTask>();
    StartCoroutine(AnalyticsTask(task));
    return task;
}

Routine SplashScene::AnalyticsTask(std::shared_ptr<AnalyticsStartupTask> task) {
    // What the dependency callback leaves for the routine. It is held by shared pointer because
    // the callback may come after the routine has ended, when a local of the coroutine would be
    // gone.
    struct Answer {
        bool arrived = false;
        DependencyStatus status = DependencyStatus::UnavailableOther;
    };
    auto answer = std::make_shared<Answer>();
    try {
        Sdk::Get().analytics().CheckAndFixDependencies([answer](DependencyStatus status) {
            // The status is written before the flag, since the routine reads it as soon as it sees
            // arrived.
            answer->status = status;
            answer->arrived = true;
        });
    } catch (const std::exception& e) {
        Log::Error(std::string("Analytics start-up failed: ") + e.what());
        // Both flags are set: faulted records the exception, completed releases the waiting
        // start-up.
        task->faulted = task->completed = true;
        co_return;
    }
    co_await WaitUntil([answer] { return answer->arrived; });
    // An unavailable result skips the configuration hook and completes without faulted, which is
    // kept for exceptions.
    if (answer->status != DependencyStatus::Available) {
        Log::Error("Could not resolve all analytics dependencies: " +
                   std::string(ToString(answer->status)));
        task->completed = true;
        co_return;
    }
    co_await WaitForSecondsRealtime{0.001};
    try {
        Call(hooks.touchConfig);
    } catch (const std::exception& e) {
        Log::Error(std::string("Analytics start-up failed: ") + e.what());
        task->faulted = task->completed = true;
        co_return;
    }
    co_await WaitForSecondsRealtime{0.001};
    task->completed = true;
}

void SplashScene::OnIntroPlayed() {
    if (m_textLoading)
        m_textLoading->gameObject()->SetActive(true);
    if (m_progress)
        m_progress->gameObject()->SetActive(true);
    StartCoroutine(LoadSceneRoutine());
}

Routine SplashScene::LoadSceneRoutine() {
    auto op = Engine::Get().scenes().LoadSceneAsync(kNextScene);
    if (!op) {
        Log::Error("SplashScene: the scene GameScene is not registered");
        co_return;
    }
    // Translated once, before the loop; each frame only fills in the number.
    const std::string format = Tr("Loading {0}%");
    while (!op->isDone) {
        const float p = op->progress;
        // A progress above 1 is not drawn, so the bar and text keep their last values.
        if (p <= 1) {
            const LoadingProgress shown = LoadingProgress::For(p, format);
            if (m_progress)
                m_progress->SetFillAmount(shown.fill);
            if (m_textLoading)
                m_textLoading->SetText(shown.text);
        }
        co_await NextFrame{};
    }
}

}  // namespace lb
