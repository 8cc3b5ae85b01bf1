#pragma once
// SplashScene: the first scene's controller: starts the services in order, plays the intro and
// loads the game scene behind a progress bar.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/app/StartupHooks.h"

namespace lb {

class Image;
class Text;
class AnimatorCallback;

/// The analytics start-up task: done once the dependency check is over, either way.
struct AnalyticsStartupTask {
    bool completed = false;
    /// Ended by an exception.
    bool faulted = false;
};

/// Starts the managers one stage a frame, then plays "Intro" and loads "GameScene".
class SplashScene : public Component {
public:
    /// The scene loaded after the intro.
    static constexpr const char* kNextScene = "GameScene";
    /// The intro clip's name.
    static constexpr const char* kIntroClip = "Intro";
    /// The longest wait for the ad-mediation SDK, in seconds of real time.
    static constexpr double kAdsWaitLimit = 10;

    /// The loading bar (filled image); hidden until the intro has played.
    Ref<Image> m_progress;
    /// The loading percentage; hidden until the intro has played.
    Ref<Text> m_textLoading;
    /// Plays the intro and reports its end.
    Ref<AnimatorCallback> m_animator;
    /// The managers to create; the content sets the defaults.
    StartupHooks hooks;

    /// Asks for 60 frames a second and fits a tall Android screen.
    void Awake() override;
    /// Starts the start-up routine.
    void Start() override;

private:
    Routine StartRoutine();
    std::shared_ptr<AnalyticsStartupTask> InitFirebase();
    Routine AnalyticsTask(std::shared_ptr<AnalyticsStartupTask> task);
    void OnIntroPlayed();
    Routine LoadSceneRoutine();
};

}  // namespace lb
