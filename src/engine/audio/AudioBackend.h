#pragma once
// AudioBackend: the sound device behind the AudioSystem, as numbered voices.

namespace lb {

class AudioClip;

/// Plays clips as voices. A voice lives from Play until Stop or, for a clip that does not
/// loop, until it has played to its end; a paused voice lives on until resumed or stopped.
/// Every call on a voice that no longer lives is ignored. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts `clip` from its beginning and returns the new voice's id (above 0), or 0 when it
    /// cannot play. The caller keeps `clip` alive for as long as the voice lives.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    /// The voice's own volume, 0 to 1 (the master volume multiplies it).
    virtual void SetVolume(int voice, float volume) = 0;
    /// Holds the voice where it is.
    virtual void Pause(int voice) = 0;
    /// Goes on from where Pause held it.
    virtual void Resume(int voice) = 0;
    /// Ends the voice; a backend that plays sound lets a sounding voice fade out over a few
    /// milliseconds (a sudden stop clicks), but the voice no longer lives from here on.
    virtual void Stop(int voice) = 0;
    /// True while the voice lives and is not paused.
    virtual bool IsPlaying(int voice) const = 0;
    /// Seconds into the clip of a living voice (paused ones included); 0 otherwise.
    virtual double Position(int voice) const = 0;
    /// Multiplies every voice's volume, 0 to 1.
    virtual void SetMasterVolume(float volume) = 0;
    /// Called once per frame with the frame's real time; ends the voices that played out.
    virtual void Update(float unscaledDeltaTime) = 0;
};

}  // namespace lb
