/*
 * Hands the manager a builder for the splash, and one for the next scene only while that name is
 * free, so registration order matters.
 */
#include "content/splash/SplashContent.h"
#include "engine/core/SceneManager.h"
#include "game/app/SplashScene.h"

namespace lb::splash {

void RegisterSplashScene(SceneManager& scenes) {
    scenes.RegisterScene(kSceneName,
                         [](Scene& scene) { BuildSplashScene(scene, DefaultStartupHooks()); });
    if (!scenes.HasScene(SplashScene::kNextScene))
        scenes.RegisterScene(SplashScene::kNextScene, BuildPlaceholderGameScene);
}

}  // namespace lb::splash
