#pragma once
// ScreenClips: the animation clips of the main screen, the pause panel and the popups.

#include <memory>

#include "engine/anim/AnimationClip.h"

namespace lb::screens {

/// The title's logo rest position (the clips move it from there).
inline constexpr float kLogoY = 250;

/// On the main screen: the title leaves, the play state fades in, then OnStartGame.
std::shared_ptr<const AnimationClip> StartGameClip();
/// On the main screen: the play state fades out and the title comes back.
std::shared_ptr<const AnimationClip> MainDoorCloseClip();
/// On the pause holder: the panel is shown and its card bounces in.
std::shared_ptr<const AnimationClip> ClickPauseClip();
/// On the pause holder: the card shrinks away and the panel is hidden.
std::shared_ptr<const AnimationClip> ClosePauseClip();
/// On the new-record celebration: the title pops in with the impact sound, then fades.
std::shared_ptr<const AnimationClip> NewBestScoreClip();
/// On a popup: its card shrinks and fades, with the backdrop (the replay's closing clip).
std::shared_ptr<const AnimationClip> PopupCloseClip();
/// "PopupOpen": a card's appearing (scale 0.8 to 1 with an overshoot, fading in).
std::shared_ptr<const AnimationClip> PopupOpenClip();

}  // namespace lb::screens
