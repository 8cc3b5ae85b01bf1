/*
 * Plays clips along two paths: a long clip that matches the device is mixed straight from its own
 * floats in the music hook, and the rest are converted into a chunk on a reserved mixer channel.
 * Play files either kind as a voice under an id. Stop moves a sounding voice to the fading list,
 * and Update, which must be called regularly, releases voices and fades that have ended. The audio
 * thread shares only atomics and the current stream set with the main thread, so memory is freed
 * only after the mixer has let go of it.
 */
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
    // AUDIO_S16LSB gives "s16le"; a sample of 8 bits has no byte order, so AUDIO_U8 gives just
    // "u8".
    std::string name = SDL_AUDIO_ISFLOAT(format) ? "f" : SDL_AUDIO_ISSIGNED(format) ? "s" : "u";
    name += std::to_string(SDL_AUDIO_BITSIZE(format));
    if (SDL_AUDIO_BITSIZE(format) > 8)
        name += SDL_AUDIO_ISBIGENDIAN(format) ? "be" : "le";
    return name;
}
}  // namespace

/// A clip played through the music hook. The audio thread reads the samples and moves the
/// frame and the fade; the main thread sets the gain, the pause and the stop and reads whether
/// it has finished.
struct SdlMixerBackend::Stream {
    // A share of the samples, which keeps the vector alive for as long as the stream exists.
    std::shared_ptr<const std::vector<float>> samples;
    int clipChannels = 1;
    int deviceChannels = 2;
    bool loop = false;
    // Divisor of the fade's gain, so it must never be 0; FadeFrames gives at least 1.
    int fadeFrames = 1;
    int fadeLeft = 1;  // frames of the fade-out still to play (audio thread)
    // Counted in clip frames, not in single samples; MixInto reads it at the start of a buffer and
    // stores it at the end.
    std::atomic<size_t> frame{0};
    std::atomic<float> gain{1};
    std::atomic<bool> paused{false};
    std::atomic<bool> stopping{false};
    std::atomic<bool> finished{false};

    /// Adds the next `outFrames` frames to `dst`.
    void MixInto(float* dst, size_t outFrames);
};

/// The streams the music hook mixes: a stopped one fades out beside the one that plays. A set
/// is never changed while the audio thread may read it; SetStreams hands over a new one.
struct SdlMixerBackend::Hook {
    // Not owned: each stream belongs to its voice, so it must leave the set before the voice frees
    // it, which is the order Release keeps.
    std::vector<Stream*> streams;
};

/// The fade-out of a channel stopped while sounding, an effect on the channel's float samples.
struct SdlMixerBackend::Fade {
    int channels = 2;
    int frames = 1;
    // Needs no atomic: it is set before the effect is registered, and from then on only Apply
    // touches it while the main thread watches `done`.
    int left = 1;  // frames still to play (audio thread)
    std::atomic<bool> done{false};

    static void Apply(int channel, void* samples, int bytes, void* fade);
};

// Adds to `dst` rather than overwriting it, so the caller must have cleared the buffer. Gain,
// pause and stop are read once on entry, so a change made by the main thread is heard from the
// next buffer on.
void SdlMixerBackend::Stream::MixInto(float* dst, size_t outFrames) {
    const size_t frames = samples->size() / size_t(clipChannels);
    if (paused.load(std::memory_order_relaxed) || finished.load(std::memory_order_relaxed) ||
        frames == 0)
        return;
    const float* src = samples->data();
    const float level = gain.load(std::memory_order_relaxed);
    const bool fading = stopping.load(std::memory_order_relaxed);
    size_t at = frame.load(std::memory_order_relaxed);
    for (size_t i = 0; i < outFrames; ++i) {
        // The end is tested before each frame is read, so a loop wraps within a buffer without a
        // gap: with 4 frames in the clip and `at` at 3, three output frames play 3, 0 and 1.
        if (at >= frames) {
            if (!loop) {
                finished.store(true, std::memory_order_relaxed);
                break;
            }
            at = 0;
        }
        float k = level;
        if (fading) {
            if (fadeLeft <= 0) {
                finished.store(true, std::memory_order_relaxed);
                break;
            }
            // With 441 fade frames the factor runs from 441/441 down to 1/441, and the frame after
            // that marks the stream finished. `fadeLeft` outlives the call, so a fade may span
            // several buffers.
            k *= float(fadeLeft--) / float(fadeFrames);
        }
        const float* in = src + at * size_t(clipChannels);
        float* o = dst + i * size_t(deviceChannels);
        // A mono clip feeds its one sample to every device channel; otherwise StartStream has made
        // sure that both channel counts are equal.
        for (int c = 0; c < deviceChannels; ++c)
            o[c] += in[clipChannels == 1 ? 0 : c] * k;
        ++at;
    }
    frame.store(at, std::memory_order_relaxed);
}

// Runs on the audio thread. The buffer is zeroed first because the streams add to it. Its length
// in frames follows from the byte count: 8192 bytes of stereo floats are 8192 / (4 * 2) = 1024
// frames.
void SdlMixerBackend::MixStreams(void* hook, unsigned char* out, int bytes) {
    std::memset(out, 0, size_t(bytes));
    for (Stream* s : static_cast<Hook*>(hook)->streams)
        s->MixInto(reinterpret_cast<float*>(out),
                   size_t(bytes) / (sizeof(float) * size_t(s->deviceChannels)));
}

// Once `left` reaches 0 the factor stays 0, so the rest of this buffer and any later one are
// silent until Update halts the channel. The sound therefore cannot come back between the end of
// the fade and its release.
void SdlMixerBackend::Fade::Apply(int, void* samples, int bytes, void* fade) {
    auto& f = *static_cast<Fade*>(fade);
    auto* s = static_cast<float*>(samples);
    const size_t frames = size_t(bytes) / (sizeof(float) * size_t(f.channels));
    for (size_t i = 0; i < frames; ++i) {
        const float k = f.left > 0 ? float(f.left--) / float(f.frames) : 0.0f;
        for (int c = 0; c < f.channels; ++c)
            s[i * size_t(f.channels) + size_t(c)] *= k;
    }
    if (f.left <= 0)
        f.done.store(true, std::memory_order_relaxed);
}

void SdlMixerBackend::SetStreams(std::vector<Stream*> streams) {
    auto next = std::make_unique<Hook>();
    next->streams = std::move(streams);
    // Under the mixer's lock: on return the audio thread reads only the new set.
    if (next->streams.empty())
        Mix_HookMusic(nullptr, nullptr);
    else
        Mix_HookMusic(MixStreams, next.get());
    // The old set is destroyed only here, after the mixer has switched away from it; replacing it
    // before the hook call would free a set the audio thread may still be walking.
    m_hook = std::move(next);
}

// At 44100 Hz this is 0.01 * 44100 = 441 frames. The lower bound of 1 keeps the fades from
// dividing by zero at a very low rate.
int SdlMixerBackend::FadeFrames() const {
    return std::max(1, int(std::lround(kFadeOutSeconds * m_rate)));
}

std::unique_ptr<SdlMixerBackend::Stream> SdlMixerBackend::StartStream(const AudioClip& clip,
                                                                      bool loop) {
    // The hook writes clip samples to the device unconverted, so format and rate must match
    // exactly, and only mono can be spread over other channel counts. A null result sends Play
    // down the converting path.
    if (clip.length() < kStreamSeconds || m_format != AUDIO_F32SYS || clip.sampleRate() != m_rate ||
        (clip.channels() != 1 && clip.channels() != m_channels))
        return nullptr;
    // Streams in m_fading don't block a new one, so the next long clip can start while the last
    // one fades. A paused stream is still in m_voices and does block.
    for (const auto& [id, v] : m_voices)
        if (v.stream)
            return nullptr;  // the hook plays one stream (and those fading out)
    auto s = std::make_unique<Stream>();
    s->samples = clip.sharedData();
    s->clipChannels = clip.channels();
    s->deviceChannels = m_channels;
    s->loop = loop;
    s->fadeFrames = s->fadeLeft = FadeFrames();
    // Starts from the current set so that streams still fading keep sounding. The new stream's
    // plain fields are filled in before SetStreams, as the audio thread may read them straight
    // after.
    std::vector<Stream*> streams = m_hook ? m_hook->streams : std::vector<Stream*>{};
    streams.push_back(s.get());
    SetStreams(std::move(streams));
    return s;
}

// Fading voices count too, since they hold their chunks until Release; a streamed voice has no
// chunk and adds nothing.
size_t SdlMixerBackend::chunkBytes() const {
    size_t bytes = 0;
    for (const auto& [id, v] : m_voices)
        bytes += v.chunk ? size_t(v.chunk->alen) : 0;
    for (const Voice& v : m_fading)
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
        // Undoes the successful init above, so a failed open leaves no audio subsystem reference
        // behind.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may run with other values than those requested, and StartStream, the conversion
    // in Play and the fade lengths must all go by the real ones.
    Mix_QuerySpec(&rate, &format, &channels);
    b->m_rate = rate, b->m_channels = channels, b->m_format = format;
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("Sound: ") + (driver ? driver : "?") + " driver, " +
              std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels, " +
              FormatName(format));
    // Sized by the count the mixer reports, so an index into this list is always a channel number
    // it knows.
    b->m_channelUsed.assign(size_t(Mix_AllocateChannels(32)), false);
    return b;
}

// Silences everything before freeing anything: channels are halted before their chunks go, and the
// hook is removed and the device closed before the clears destroy the streams and fades that the
// callbacks point to.
SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);  // the fades' effects go with their channels' sound
    Mix_HookMusic(nullptr, nullptr);
    for (auto& [id, v] : m_voices)
        if (v.chunk)
            Mix_FreeChunk(v.chunk);
    for (Voice& v : m_fading)
        if (v.chunk)
            Mix_FreeChunk(v.chunk);
    Mix_CloseAudio();
    m_voices.clear();
    m_fading.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Only finds a channel; Play marks it used once the sound has really started, so a failed start
// leaves it free.
int SdlMixerBackend::FreeChannel() {
    for (size_t i = 0; i < m_channelUsed.size(); ++i)
        if (!m_channelUsed[i])
            return int(i);
    // All taken: double the channels. Channels stay reserved until Update has seen their
    // voice end, so that a channel is never shared by two voices.
    const size_t old = m_channelUsed.size();
    // With 32 channels taken this asks for 64 and returns 32, the first new one; when the mixer
    // grants no more than before, the result is -1.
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

bool SdlMixerBackend::StartFade(Voice& v) {
    if (v.paused)
        return false;  // silent already
    if (v.stream) {
        if (v.stream->finished.load(std::memory_order_relaxed))
            return false;
        v.stream->stopping.store(true, std::memory_order_relaxed);
        return true;
    }
    // The fade effect scales floats, so on a device with any other format the channel is cut off
    // at once.
    if (v.channel < 0 || m_format != AUDIO_F32SYS || !Mix_Playing(v.channel))
        return false;
    // The mixer keeps the bare pointer, so the fade lives on the heap: its address stays the same
    // when Stop moves the voice into m_fading.
    auto fade = std::make_unique<Fade>();
    fade->channels = m_channels;
    fade->frames = fade->left = FadeFrames();
    if (!Mix_RegisterEffect(v.channel, Fade::Apply, nullptr, fade.get()))
        return false;
    v.fade = std::move(fade);
    return true;
}

bool SdlMixerBackend::Faded(const Voice& v) const {
    if (v.stream)
        return v.stream->finished.load(std::memory_order_relaxed);
    // A sound may run out before its fade does; the effect is then no longer called and `done`
    // would never be set, so a channel that has stopped counts as faded as well.
    return !v.fade || v.fade->done.load(std::memory_order_relaxed) || !Mix_Playing(v.channel);
}

// Ends a voice of either kind at once and leaves it empty. The mixer must let go first: the
// channel is halted and its effects are removed before the chunk and the fade they use are freed.
void SdlMixerBackend::Release(Voice& v) {
    if (v.stream) {
        std::vector<Stream*> rest;
        for (Stream* s : m_hook->streams)
            if (s != v.stream.get())
                rest.push_back(s);
        SetStreams(std::move(rest));  // the audio thread is done with it on return
        v.stream.reset();
    }
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);
        // A fade registered just after the sound had played out stays on an idle channel.
        Mix_UnregisterAllEffects(v.channel);
        m_channelUsed[size_t(v.channel)] = false;
    }
    if (v.chunk)
        Mix_FreeChunk(v.chunk);
    v.fade.reset();
    v.chunk = nullptr;
    v.channel = -1;
}

// Returns the voice's id, or 0 when nothing plays; ids start at 1, so 0 is never a voice.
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
    // Marks the end of the input; without it the converter may hold back the last samples while it
    // waits for more.
    SDL_AudioStreamFlush(stream);
    const int bytes = SDL_AudioStreamAvailable(stream);
    // Taken from SDL's allocator because the chunk later owns this buffer and Mix_FreeChunk
    // releases it with SDL's free.
    Uint8* buf = bytes > 0 ? static_cast<Uint8*>(SDL_malloc(size_t(bytes))) : nullptr;
    const int got = buf ? SDL_AudioStreamGet(stream, buf, bytes) : 0;
    SDL_FreeAudioStream(stream);
    // Covers a clip that converts to nothing, a failed allocation and a conversion error; SDL_free
    // accepts the null buffer of the first two.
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

// The volume must be set here even when it is the default, because a mixer channel keeps the level
// of the voice that used it before.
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

// The flag stops Update from advancing the position or ending the voice. A paused stream returns
// early from MixInto, so it resumes at the same frame.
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

// The id is dead on return, even while the fade is still heard: the voice moves to m_fading, where
// SetVolume, Pause and the other calls by id no longer find it.
void SdlMixerBackend::Stop(int voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end())
        return;
    if (StartFade(it->second))
        m_fading.push_back(std::move(it->second));
    else
        Release(it->second);
    m_voices.erase(it);
}

// A voice that has played out still counts as playing until the next Update removes it.
bool SdlMixerBackend::IsPlaying(int voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && !it->second.paused;
}

// An estimate summed from the times passed to Update, not read from the device.
double SdlMixerBackend::Position(int voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0 : it->second.position;
}

void SdlMixerBackend::SetMasterVolume(float volume) {
    // Fading voices are left out and finish at the level they had when stopped.
    m_master = volume;
    for (auto& [id, v] : m_voices)
        ApplyVolume(v);
}

void SdlMixerBackend::Update(float unscaledDeltaTime) {
    for (auto it = m_fading.begin(); it != m_fading.end();) {
        if (Faded(*it)) {
            Release(*it);
            it = m_fading.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = it->second;
        if (!v.paused) {
            v.position += unscaledDeltaTime;
            // A loop wraps and keeps the remainder: with a length of 6 s, 5.99 + 0.02 becomes
            // 0.01.
            if (v.loop && v.length > 0)
                v.position = std::fmod(v.position, v.length);
        }
        const bool playing = v.stream ? !v.stream->finished.load(std::memory_order_relaxed)
                                      : Mix_Playing(v.channel) != 0;
        if (!v.paused && !playing) {
            Release(v);
            it = m_voices.erase(it);
        } else {
            // Frame time can run ahead of the device, so a one-shot voice is held at its length
            // until its sound has really ended.
            if (!v.loop)
                v.position = std::min(v.position, v.length);
            ++it;
        }
    }
}

}  // namespace lb::sdl
