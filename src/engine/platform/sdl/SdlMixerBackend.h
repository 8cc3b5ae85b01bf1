#pragma once
// SdlMixerBackend: voices played through SDL2_mixer on the sound device.

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace lb::sdl {

/// Plays each voice on a mixer channel of its own, converted from the clip's float samples
/// to the device's format. A long clip (the music) is instead streamed from its own samples
/// through the mixer's music hook, as the device asks for them, so that no second copy of it
/// is made (where the device takes float samples at the clip's rate). Voices end in Update
/// once their channel or stream has played out. A voice stopped while it sounds fades out over
/// kFadeOutSeconds instead of breaking off (which clicks): a fading voice no longer counts as
/// living, and its channel or stream is let go once the fade has played.
class SdlMixerBackend : public AudioBackend {
public:
    /// Opens the sound device; null (after one line in the log) when it is missing or busy.
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    double Position(int voice) const override;
    void SetMasterVolume(float volume) override;
    void Update(float unscaledDeltaTime) override;

    /// Number of living voices.
    int voiceCount() const { return int(m_voices.size()); }
    /// Bytes of the device-format copies the living voices play from.
    size_t chunkBytes() const;
    /// Clips at least this long are streamed when they can be.
    static constexpr double kStreamSeconds = 5;
    /// How long a voice stopped while sounding takes to fall silent.
    static constexpr double kFadeOutSeconds = 0.01;
    /// Voices stopped while sounding whose fade has not yet played out.
    int fadingCount() const { return int(m_fading.size()); }

private:
    SdlMixerBackend() = default;
    struct Stream;
    struct Hook;
    struct Fade;
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        std::unique_ptr<Fade> fade;      // the channel's fade-out once stopped while sounding
        std::unique_ptr<Stream> stream;  // instead of a channel and a chunk
        double length = 0;
        double position = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    int FreeChannel();
    /// Starts `clip` on the music hook; null when it is short, taken, or the formats differ.
    std::unique_ptr<Stream> StartStream(const AudioClip& clip, bool loop);
    /// The music hook: mixes every stream of a `Hook`.
    static void MixStreams(void* hook, unsigned char* out, int bytes);
    /// Hands the audio thread a new set of streams; once it returns the old set is unused.
    void SetStreams(std::vector<Stream*> streams);
    /// Frames a fade-out lasts at the device's rate.
    int FadeFrames() const;
    void ApplyVolume(const Voice& v) const;
    /// Starts the fade-out of a sounding voice; false when it must end at once instead.
    bool StartFade(Voice& v);
    /// True once a fading voice has fallen silent.
    bool Faded(const Voice& v) const;
    void Release(Voice& v);
    /// Keeps a started voice (a stream, or a channel with its chunk) playing `clip`; its id.
    int AddVoice(Voice v, const AudioClip& clip, float volume, bool loop);

    std::map<int, Voice> m_voices;
    std::vector<Voice> m_fading;
    std::unique_ptr<Hook> m_hook;
    std::vector<bool> m_channelUsed;
    int m_nextId = 1;
    float m_master = 1;
    int m_rate = 0, m_channels = 0;
    unsigned short m_format = 0;
};

}  // namespace lb::sdl
