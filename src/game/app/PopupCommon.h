#pragma once
// PopupCommon: the base of the game's popups: an open sound and the close operations.

#include <memory>

#include "game/app/BackManager.h"

namespace lb {

class AudioClip;

/// A back-key popup with an open sound. It plays the sound at its first run: at every opening
/// of a popup created on opening, at the first showing of one that stays in the scene.
class PopupCommon : public BackManager {
public:
    /// The popup's open sound (may be null).
    std::shared_ptr<AudioClip> m_audioClip;

    /// Plays the open sound when an FxManager exists and the clip is set.
    void PlayPop();
    /// Click sound, then hides the popup's container.
    void Close();
    /// Hides the popup's container, with the click sound only when `isSound`.
    void Close(bool isSound);

    /// Registers the popup, then plays the open sound.
    void Start() override;
};

}  // namespace lb
