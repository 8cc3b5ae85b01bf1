#pragma once
// AudioSystem: the master volume and every playback, over an installed backend.

#include <map>
#include <memory>

namespace lb {

class AudioBackend;
class AudioClip;

/// Owns the sound backend (a silent one until SetBackend) and the playbacks the audio sources
/// start. A playback may wait for a delayed start, counted in real time so that it keeps to
/// the sound's clock when the game is slowed or paused. Main thread only.
class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Installs a backend (null: the silent one). Playbacks on the old backend end; the master
    /// volume carries over.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *m_backend; }

    /// The volume every sound is multiplied by, 0 to 1.
    float masterVolume() const { return m_master; }
    /// Sets the master volume (clamped to 0..1) and passes it to the backend.
    void SetMasterVolume(float volume);

    /// Starts `clip` after `delaySeconds` of real time (0 or less: at once). Returns the
    /// playback's handle (above 0), or 0 when nothing could start.
    int Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop, double delaySeconds);
    /// Changes a playback's volume (also while it waits for its start).
    void SetVolume(int handle, float volume);
    /// Holds a playback; a delayed start stops counting down.
    void Pause(int handle);
    void Resume(int handle);
    /// Ends a playback. Unknown handles are ignored.
    void Stop(int handle);
    /// True while the playback lives: playing, paused or waiting for its start.
    bool IsLive(int handle) const;
    /// True while it lives and is not paused (a pending delayed start counts).
    bool IsPlaying(int handle) const;
    bool IsPaused(int handle) const;
    /// Seconds into the clip (0 before a delayed start and for ended playbacks).
    double Position(int handle) const;
    /// Number of live playbacks.
    int playbackCount() const { return int(m_playbacks.size()); }

    /// Moves the backend on and starts the delayed playbacks whose time has come; once per
    /// frame with the frame's real time.
    void Update(float unscaledDeltaTime);
    /// Real seconds until a delayed playback starts; infinity when none waits.
    double SecondsUntilDue() const;

private:
    struct Playback {
        std::shared_ptr<const AudioClip> clip;  // kept alive while the voice plays
        float volume = 1;
        bool loop = false;
        bool paused = false;
        double delay = 0;  // real seconds left before the voice starts
        int voice = 0;     // the backend's voice, 0 while waiting
    };
    bool StartVoice(Playback& p);

    std::unique_ptr<AudioBackend> m_backend;
    std::map<int, Playback> m_playbacks;
    int m_nextHandle = 1;
    float m_master = 1;
};

}  // namespace lb
