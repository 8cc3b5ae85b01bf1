#pragma once
// AudioWiring: the scene settings of the two audio managers: their clips, the effect player
// template and the music player.

#include <memory>

#include "game/corelib/PrefabTemplate.h"

namespace lb {

class AudioClip;

class BgmManager;
class FxManager;

/// The effect player template: an object "FxSound" with an AudioSource and an FxSound
/// pointing at it.
PrefabTemplate FxSoundTemplate();

/// Sets the effect template and every effect clip of `fx` from Resources ("Sound/blockFix",
/// ...). RegisterSoundContent must have run.
void WireFxManager(FxManager& fx);

/// Gives `bgm` its music player (an AudioSource on the manager's object, looping, added when
/// missing) and its clip "Sound/bgm1". The player starts the music by itself when it first
/// runs, at volume 0.3, if the stored "IsBgmOn" is 1 at wiring time; otherwise it waits, at
/// volume 0, for the music switch.
void WireBgmManager(BgmManager& bgm);

/// Gives the live FxManager and BgmManager (created when missing) their scene settings, once:
/// a manager that already has them keeps them, and its music plays on. Registers the sound
/// content first when it is not registered yet. Called by the scene that first needs sound.
void SetUpAudioManagers();

/// The popups' open sound, "Sound/popup" (null when the sound content is not registered).
std::shared_ptr<AudioClip> PopupOpenSound();
/// The sound of a hint shown on the board.
std::shared_ptr<AudioClip> HintSound();
/// The star sound of a won stage's popup.
std::shared_ptr<AudioClip> StarSound();

}  // namespace lb
