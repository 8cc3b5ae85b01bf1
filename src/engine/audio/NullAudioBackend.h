#pragma once
// NullAudioBackend: plays in silence, keeping each voice's place in time.

#include <map>

#include "engine/audio/AudioBackend.h"

namespace lb {

/// A backend without a device: a voice "plays" for its clip's length (a looping one for ever),
/// moved on by Update. Used headless and in tests.
class NullAudioBackend : public AudioBackend {
public:
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    double Position(int voice) const override;
    void SetMasterVolume(float volume) override { m_master = volume; }
    void Update(float unscaledDeltaTime) override;

    /// The master volume last set.
    float masterVolume() const { return m_master; }
    /// The voice's own volume, or -1 when it does not live.
    float VolumeOf(int voice) const;
    /// Number of living voices.
    int voiceCount() const { return int(m_voices.size()); }

private:
    struct Voice {
        double length = 0;
        double position = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    std::map<int, Voice> m_voices;
    int m_nextId = 1;
    float m_master = 1;
};

}  // namespace lb
