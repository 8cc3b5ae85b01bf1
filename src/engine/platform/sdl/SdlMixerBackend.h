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
/// once their channel or stream has played out.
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

private:
    SdlMixerBackend() = default;
    struct Stream;
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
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
    static void MixStream(void* stream, unsigned char* out, int bytes);
    void ApplyVolume(const Voice& v) const;
    void Release(Voice& v);
    /// Keeps a started voice (a stream, or a channel with its chunk) playing `clip`; its id.
    int AddVoice(Voice v, const AudioClip& clip, float volume, bool loop);

    std::map<int, Voice> m_voices;
    std::vector<bool> m_channelUsed;
    int m_nextId = 1;
    float m_master = 1;
    int m_rate = 0, m_channels = 0;
    unsigned short m_format = 0;
};

}  // namespace lb::sdl
