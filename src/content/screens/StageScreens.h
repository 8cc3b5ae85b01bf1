#pragma once
// StageScreens: the puzzle stages' screens - the title's "Puzzles" entry, the stage map, the
// stage's line in the play state's top bar and the win and loss popups.

#include <string>

#include "game/corelib/PrefabTemplate.h"

namespace lb {
class GameObject;
class StageManager;
class Transform;
}  // namespace lb

namespace lb::screens {

/// Object names the drive protocol and tests press.
inline constexpr const char* kPuzzlesButton = "ButtonPuzzles";
inline constexpr const char* kStageMapBack = "ButtonStageMapBack";
inline constexpr const char* kStageBack = "ButtonStageBack";
/// "ButtonStage0" ... "ButtonStage89".
std::string StageButtonName(int number);

/// The win popup (NEXT, MAP) and the loss popup (RETRY, MAP), created at each opening.
PrefabTemplate StageClearPopup();
PrefabTemplate StageFailPopup();

/// Creates the StageManager (its maps from `serverUrl` when not empty), the stage map screen
/// over the canvas, the "Puzzles" pill on `title` and the stage's line in the top bar `bar`;
/// the result popups open in `clear` and `fail`.
StageManager* BuildStageScreens(Transform* canvas, GameObject* title, Transform* bar,
                                GameObject* clear, GameObject* fail, const std::string& serverUrl);

}  // namespace lb::screens
