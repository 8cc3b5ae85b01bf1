#pragma once
// The splash scene's content: its object tree, the "Intro" clip, and its registration.

#include <memory>

#include "engine/core/WorkerThread.h"
#include "game/app/StartupHooks.h"

namespace lb {
class AnimationClip;
class Scene;
class SceneManager;
}  // namespace lb

namespace lb::splash {

/// The splash scene's registered name.
inline constexpr const char* kSceneName = "Splash";

/// The "Intro" clip: the gems drop in one after another, the logo fades and settles, and the
/// loading bar's track appears at the end.
std::shared_ptr<const AnimationClip> MakeIntroClip();
/// Builds the splash scene's objects into the scene being built, its controller using `hooks`.
void BuildSplashScene(Scene& scene, StartupHooks hooks);

/// Starts drawing the splash's pictures (the background, the gems) on workers, so that they
/// are ready when the splash is built, while the window opens and the fonts load. The answer
/// waits for the workers when it is destroyed: keep it in `main`, so that the worker is done
/// before the pictures' statics are destroyed at exit (a quick exit, such as without a
/// display, would otherwise free them under the worker).
[[nodiscard]] WorkerThread PrepareSplashPicturesInBackground();
/// Builds a stand-in "GameScene" (the backdrop, the title and a focus watcher).
void BuildPlaceholderGameScene(Scene& scene);

/// Registers the splash scene (with the default start-up hooks) and, when no "GameScene" is
/// registered yet, the stand-in. Load kSceneName to start the game.
void RegisterSplashScene(SceneManager& scenes);

}  // namespace lb::splash
