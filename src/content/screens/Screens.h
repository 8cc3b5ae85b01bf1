#pragma once
// Screens: the game scene's title state, play-state top bar, pause panel and popups.

#include <string>

namespace lb {
class GameScript;
class Transform;
}  // namespace lb

namespace lb::screens {

/// Object names the drive protocol and tests press.
inline constexpr const char* kPlayButton = "ButtonPlay";
inline constexpr const char* kPauseButton = "ButtonPause";
inline constexpr const char* kHintButton = "ButtonHint";

/// Builds, under the game scene's root canvas, the main screen (its controller, the title
/// state and its animations), gathers the top bar, the board and the slots into the play
/// state's three fading groups, adds the pause button and panel, and fills `script`'s popup
/// containers with their popups (created afresh at each opening). With `showTitle` the scene
/// starts on the title state with the play state faded out; without, it starts in the play
/// state (the title hidden) for a game started by other means. The puzzle stages play the maps
/// of the development server at `stagesUrl` (define.json's STAGES_URL when empty), else the
/// shipped ones.
void BuildScreens(Transform* canvas, GameScript& script, bool showTitle = true,
                  const std::string& stagesUrl = "");

}  // namespace lb::screens
