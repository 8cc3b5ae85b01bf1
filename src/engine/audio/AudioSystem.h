#pragma once
// AudioSystem: the master volume and the playing sources, over a backend.

namespace lb {

/// Advances playback each frame; the null backend plays a clip for its length in silence.
class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    float masterVolume() const { return m_master; }
    void SetMasterVolume(float v) { m_master = v; }
    /// Advances the playing sources by this frame's real time.
    void Update(float unscaledDeltaTime);

private:
    float m_master = 1;
};

}  // namespace lb
