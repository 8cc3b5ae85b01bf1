#pragma once
// GameScene: the game scene's builder and the templates it uses.

#include <string>

namespace lb {
class Scene;
class SceneManager;
class ResourceRegistry;
}  // namespace lb

namespace lb::game {

/// Registers the piece templates "Prefab/Blocks/Block{i}_{j}", the single block
/// "Prefab/Image-BlockP", the break effects "Prefab/Effects/Break{i}" and the continue
/// animation "Prefab/Game Continue".
void RegisterGamePrefabs(ResourceRegistry& resources);
/// Draws the pictures a clear's bursts use (the block previews, the shard), once.
void DrawBurstPictures();

/// Builds the game scene's tree: camera, event system, canvas, board, slots, drag holder,
/// score texts, popup containers and the controllers with their scene fields wired.
void BuildGameScene(Scene& scene);

/// Registers the prefabs and the builder of "GameScene". With `startPlaying` the scene starts
/// a game at its first frame (until the main screen's play control does that). The puzzle
/// stages play the maps of the development server at `stagesUrl` when it is not empty.
void RegisterGameScene(SceneManager& scenes, bool startPlaying = true, std::string stagesUrl = "");

}  // namespace lb::game
