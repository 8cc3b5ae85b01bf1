#pragma once
// AudioSource: a component that plays one clip at a time through the engine's AudioSystem.

#include <memory>

#include "engine/core/Component.h"

namespace lb {

class AudioClip;

/// Plays its clip at its volume, once or looping. It plays only while active and enabled:
/// being disabled, deactivated or destroyed stops it. With `playOnAwake` it starts each time it
/// becomes active and enabled. Delays count real time, like the sound device's own clock.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    /// The clip to play (may be null).
    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    /// Sets the clip; a different clip stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    /// The source's volume, 0 to 1 (times the master volume).
    float volume() const { return m_volume; }
    /// Sets the volume (clamped to 0..1); a playing sound changes at once.
    void SetVolume(float volume);

    /// Whether the clip repeats; takes effect at the next Play.
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }

    /// Start playing when the component becomes active and enabled.
    bool playOnAwake = false;

    /// Plays the clip from its beginning (a sound already playing restarts).
    void Play();
    /// Plays the clip from its beginning after `seconds` of real time. The source counts as
    /// playing from this call on.
    void PlayDelayed(float seconds);
    /// Holds the sound where it is (a pending delayed start holds its countdown).
    void Pause();
    /// Goes on from where Pause held it.
    void UnPause();
    /// Ends the sound; time goes back to 0.
    void Stop();

    /// True from Play or PlayDelayed until the sound ends or is stopped, except while paused.
    bool isPlaying() const;
    /// True while paused.
    bool isPaused() const;
    /// Seconds into the clip (0 while a delayed start waits or when nothing plays).
    double time() const;

    /// Starts the clip when `playOnAwake`.
    void OnEnable() override;
    /// Stops the sound.
    void OnDisable() override;

private:
    void StartPlayback(double delaySeconds);
    void Release();

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1;
    bool m_loop = false;
    int m_handle = 0;  // the AudioSystem's playback, 0 for none
};

}  // namespace lb
