#pragma once
// EditorScene: the map editor's screen, opened with --editor.

#include <string>

namespace lb {
class Scene;
class SceneManager;
}  // namespace lb

namespace lb::editor {

inline constexpr const char* kSceneName = "EditorScene";

/// Builds the editor: the 8 x 8 board, the palette of tile colour types, the zoom slider, the
/// list of layouts with its buttons, the upload and file popups and the loading panel.
/// Uploads go to `serverUrl`.
void BuildEditorScene(Scene& scene, const std::string& serverUrl);

/// Registers the editor scene; its uploads go to the deployment's MAP_SERVER_URL.
void RegisterEditorScene(SceneManager& scenes);

}  // namespace lb::editor
