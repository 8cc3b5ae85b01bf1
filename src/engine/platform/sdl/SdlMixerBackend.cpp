#include "engine/platform/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/AlsaMessages.h"

namespace lb::sdl {

namespace {
// The sample format as a short name: "f32le", "s16le", ...
std::string FormatName(Uint16 format) {
    std::string name = SDL_AUDIO_ISFLOAT(format) ? "f" : SDL_AUDIO_ISSIGNED(format) ? "s" : "u";
    name += std::to_string(SDL_AUDIO_BITSIZE(format));
    if (SDL_AUDIO_BITSIZE(format) > 8)
        name += SDL_AUDIO_ISBIGENDIAN(format) ? "be" : "le";
    return name;
}
}  // namespace

/// A clip played through the music hook. The audio thread reads the samples and moves the
/// frame; the main thread sets the gain and the pause and reads whether it has finished.
struct SdlMixerBackend::Stream {
    std::shared_ptr<const std::vector<float>> samples;
    int clipChannels = 1;
    int deviceChannels = 2;
    bool loop = false;
    std::atomic<size_t> frame{0};
    std::atomic<float> gain{1};
    std::atomic<bool> paused{false};
    std::atomic<bool> finished{false};
};

void SdlMixerBackend::MixStream(void* data, unsigned char* out, int bytes) {
    auto& s = *static_cast<Stream*>(data);
    auto* dst = reinterpret_cast<float*>(out);
    const size_t outFrames = size_t(bytes) / (sizeof(float) * size_t(s.deviceChannels));
    const size_t frames = s.samples->size() / size_t(s.clipChannels);
    const float* src = s.samples->data();
    const float gain = s.gain.load(std::memory_order_relaxed);
    size_t frame = s.frame.load(std::memory_order_relaxed);
    std::memset(out, 0, size_t(bytes));
    if (s.paused.load(std::memory_order_relaxed) || s.finished.load(std::memory_order_relaxed) ||
        frames == 0)
        return;
    for (size_t i = 0; i < outFrames; ++i) {
        if (frame >= frames) {
            if (!s.loop) {
                s.finished.store(true, std::memory_order_relaxed);
                break;
            }
            frame = 0;
        }
        const float* in = src + frame * size_t(s.clipChannels);
        float* o = dst + i * size_t(s.deviceChannels);
        for (int c = 0; c < s.deviceChannels; ++c)
            o[c] = in[s.clipChannels == 1 ? 0 : c] * gain;
        ++frame;
    }
    s.frame.store(frame, std::memory_order_relaxed);
}

std::unique_ptr<SdlMixerBackend::Stream> SdlMixerBackend::StartStream(const AudioClip& clip,
                                                                      bool loop) {
    if (clip.length() < kStreamSeconds || m_format != AUDIO_F32SYS || clip.sampleRate() != m_rate ||
        (clip.channels() != 1 && clip.channels() != m_channels))
        return nullptr;
    for (const auto& [id, v] : m_voices)
        if (v.stream)
            return nullptr;  // the hook plays one stream
    auto s = std::make_unique<Stream>();
    s->samples = clip.sharedData();
    s->clipChannels = clip.channels();
    s->deviceChannels = m_channels;
    s->loop = loop;
    Mix_HookMusic(MixStream, s.get());  // under the mixer's lock
    return s;
}

size_t SdlMixerBackend::chunkBytes() const {
    size_t bytes = 0;
    for (const auto& [id, v] : m_voices)
        bytes += v.chunk ? size_t(v.chunk->alen) : 0;
    return bytes;
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound device, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Sound device unavailable, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    b->m_rate = rate, b->m_channels = channels, b->m_format = format;
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("Sound: ") + (driver ? driver : "?") + " driver, " +
              std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels, " +
              FormatName(format));
    b->m_channelUsed.assign(size_t(Mix_AllocateChannels(32)), false);
    return b;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    Mix_HookMusic(nullptr, nullptr);
    for (auto& [id, v] : m_voices)
        if (v.chunk)
            Mix_FreeChunk(v.chunk);
    m_voices.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerBackend::FreeChannel() {
    for (size_t i = 0; i < m_channelUsed.size(); ++i)
        if (!m_channelUsed[i])
            return int(i);
    // All taken: double the channels. Channels stay reserved until Update has seen their
    // voice end, so that a channel is never shared by two voices.
    const size_t old = m_channelUsed.size();
    const int now = Mix_AllocateChannels(int(std::max<size_t>(8, old * 2)));
    m_channelUsed.resize(size_t(now), false);
    return size_t(now) > old ? int(old) : -1;
}

void SdlMixerBackend::ApplyVolume(const Voice& v) const {
    const float k = std::clamp(v.volume, 0.0f, 1.0f) * std::clamp(m_master, 0.0f, 1.0f);
    if (v.stream)
        v.stream->gain.store(k, std::memory_order_relaxed);
    else
        Mix_Volume(v.channel, int(std::lround(k * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::Release(Voice& v) {
    if (v.stream) {
        Mix_HookMusic(nullptr, nullptr);  // the audio thread is done with it on return
        v.stream.reset();
    }
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);
        m_channelUsed[size_t(v.channel)] = false;
    }
    if (v.chunk)
        Mix_FreeChunk(v.chunk);
    v.chunk = nullptr;
    v.channel = -1;
}

int SdlMixerBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.samples() <= 0 || clip.channels() <= 0 || clip.sampleRate() <= 0)
        return 0;
    if (auto stream = StartStream(clip, loop)) {
        Voice v;
        v.stream = std::move(stream);
        return AddVoice(std::move(v), clip, volume, loop);
    }
    // Convert the float samples to the device's rate, channels and format.
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, Uint8(clip.channels()), clip.sampleRate(), m_format,
                           Uint8(m_channels), m_rate);
    if (!stream)
        return 0;
    const auto& data = clip.data();
    SDL_AudioStreamPut(stream, data.data(), int(data.size() * sizeof(float)));
    SDL_AudioStreamFlush(stream);
    const int bytes = SDL_AudioStreamAvailable(stream);
    Uint8* buf = bytes > 0 ? static_cast<Uint8*>(SDL_malloc(size_t(bytes))) : nullptr;
    const int got = buf ? SDL_AudioStreamGet(stream, buf, bytes) : 0;
    SDL_FreeAudioStream(stream);
    if (got <= 0) {
        SDL_free(buf);
        return 0;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buf, Uint32(got));
    if (!chunk) {
        SDL_free(buf);
        return 0;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the buffer with the chunk
    const int channel = FreeChannel();
    if (channel < 0 || Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Mix_FreeChunk(chunk);
        return 0;
    }
    m_channelUsed[size_t(channel)] = true;
    Voice v;
    v.channel = channel;
    v.chunk = chunk;
    return AddVoice(std::move(v), clip, volume, loop);
}

int SdlMixerBackend::AddVoice(Voice v, const AudioClip& clip, float volume, bool loop) {
    v.length = clip.length();
    v.volume = volume;
    v.loop = loop;
    ApplyVolume(v);
    const int id = m_nextId++;
    m_voices.emplace(id, std::move(v));
    return id;
}

void SdlMixerBackend::SetVolume(int voice, float volume) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) {
        it->second.volume = volume;
        ApplyVolume(it->second);
    }
}

void SdlMixerBackend::Pause(int voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end() && !it->second.paused) {
        it->second.paused = true;
        if (it->second.stream)
            it->second.stream->paused.store(true, std::memory_order_relaxed);
        else
            Mix_Pause(it->second.channel);
    }
}

void SdlMixerBackend::Resume(int voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end() && it->second.paused) {
        it->second.paused = false;
        if (it->second.stream)
            it->second.stream->paused.store(false, std::memory_order_relaxed);
        else
            Mix_Resume(it->second.channel);
    }
}

void SdlMixerBackend::Stop(int voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) {
        Release(it->second);
        m_voices.erase(it);
    }
}

bool SdlMixerBackend::IsPlaying(int voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && !it->second.paused;
}

double SdlMixerBackend::Position(int voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0 : it->second.position;
}

void SdlMixerBackend::SetMasterVolume(float volume) {
    m_master = volume;
    for (auto& [id, v] : m_voices)
        ApplyVolume(v);
}

void SdlMixerBackend::Update(float unscaledDeltaTime) {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = it->second;
        if (!v.paused) {
            v.position += unscaledDeltaTime;
            if (v.loop && v.length > 0)
                v.position = std::fmod(v.position, v.length);
        }
        const bool playing = v.stream ? !v.stream->finished.load(std::memory_order_relaxed)
                                      : Mix_Playing(v.channel) != 0;
        if (!v.paused && !playing) {
            Release(v);
            it = m_voices.erase(it);
        } else {
            if (!v.loop)
                v.position = std::min(v.position, v.length);
            ++it;
        }
    }
}

}  // namespace lb::sdl
