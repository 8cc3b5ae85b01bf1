#pragma once
// FxSound: one self-destroying effect player, made from FxManager's template per effect.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace lb {

class AudioClip;
class AudioSource;

/// Plays one effect clip on its audio player and destroys its own object once the player
/// has stopped, releasing the block-break sound from FxManager's list as it goes.
class FxSound : public Component {
public:
    /// The player; set in the template.
    Ref<AudioSource> m_audioSource;

    /// Puts `clip` on the player, starts it and starts watching it (FxManager only).
    void Play(std::shared_ptr<AudioClip> clip);

    /// Releases the clip from FxManager's playing list if the watch did not get to it (the
    /// player was destroyed or deactivated early), so that the block-break sound is never
    /// left counted as playing.
    void OnDestroy() override;

private:
    Routine Watch();
    void Release();

    std::shared_ptr<AudioClip> m_clip;  // the clip started, for the release
    bool m_released = true;             // false from Play until the release
};

}  // namespace lb
