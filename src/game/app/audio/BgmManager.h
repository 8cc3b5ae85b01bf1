#pragma once
// BgmManager: the background music on one audio player, with short volume fades.

#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/corelib/KWSingleton.h"

namespace lb {

class AudioClip;
class AudioSource;

/// Plays the music on `m_audioSource` when the stored "IsBgmOn" is 1, fading its volume to
/// 0.3 on start and to 0 on stop. The player keeps running silently after a stop.
class BgmManager : public KWSingleton<BgmManager> {
public:
    /// The name of the object the accessor creates.
    static constexpr std::string_view TypeName() { return "BgmManager"; }

    /// The music player; its loop setting and starting volume are scene settings.
    Ref<AudioSource> m_audioSource;
    /// The music the music switch starts.
    std::shared_ptr<AudioClip> m_bgm1;

    /// Starts `clip` from its beginning and fades the volume to 0.3 over 0.3 seconds; does
    /// nothing (the running music goes on) when the music switch is off or `clip` is null.
    void PlayBgm(const std::shared_ptr<AudioClip>& clip);
    /// Fades the volume to 0 over 0.3 seconds; the player keeps running.
    void StopBgm();
    /// Holds the player where it is.
    void PauseBgm();
    /// Goes on from where PauseBgm held it.
    void ResumeBgm();

private:
    void FadeTo(float volume);
    Tween m_fade;  // the running fade, replaced by the next one
};

}  // namespace lb
