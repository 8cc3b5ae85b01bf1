/*
 * Keeps a table of playbacks by handle and maps each to a voice of the current backend. A playback
 * with voice 0 is waiting out its delay; Update counts that down, starts the voice when it is due
 * and drops playbacks whose voice has ended. Handles count upward and are not reset when the table
 * is cleared, so calls with a stale handle find nothing and do nothing.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <limits>

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"

namespace lb {

AudioSystem::AudioSystem() : m_backend(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    // Voices end before the table lets go of the clips, which the backend needs for as long as a
    // voice lives.
    for (auto& [handle, p] : m_playbacks)
        if (p.voice)
            m_backend->Stop(p.voice);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    for (auto& [handle, p] : m_playbacks)
        if (p.voice)
            m_backend->Stop(p.voice);
    // Voice ids belong to the old backend, so all playbacks end here and their handles go dead.
    m_playbacks.clear();
    m_backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // A new backend has not heard the master volume yet.
    m_backend->SetMasterVolume(m_master);
}

void AudioSystem::SetMasterVolume(float volume) {
    m_master = std::clamp(volume, 0.0f, 1.0f);
    m_backend->SetMasterVolume(m_master);
}

bool AudioSystem::StartVoice(Playback& p) {
    p.voice = m_backend->Play(*p.clip, p.volume, p.loop);
    if (p.voice <= 0) {
        Log::Warning("Audio backend could not play a clip");
        // A failed start must leave 0, since any other value counts as a living voice.
        p.voice = 0;
        return false;
    }
    return true;
}

int AudioSystem::Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                       double delaySeconds) {
    if (!clip)
        return 0;
    Playback p;
    p.clip = std::move(clip);
    p.volume = std::clamp(volume, 0.0f, 1.0f);
    p.loop = loop;
    p.delay = std::max(0.0, delaySeconds);
    // Without a delay a failure shows at once as handle 0; a delayed start can fail only later, in
    // Update.
    if (p.delay <= 0 && !StartVoice(p))
        return 0;
    const int handle = m_nextHandle++;
    m_playbacks.emplace(handle, std::move(p));
    return handle;
}

void AudioSystem::SetVolume(int handle, float volume) {
    auto it = m_playbacks.find(handle);
    if (it == m_playbacks.end())
        return;
    // Stored even while the playback waits, because StartVoice reads it when the delay is over.
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    if (it->second.voice)
        m_backend->SetVolume(it->second.voice, it->second.volume);
}

void AudioSystem::Pause(int handle) {
    auto it = m_playbacks.find(handle);
    if (it == m_playbacks.end() || it->second.paused)
        return;
    // For a waiting playback the flag alone does the work: Update leaves its countdown alone.
    it->second.paused = true;
    if (it->second.voice)
        m_backend->Pause(it->second.voice);
}

void AudioSystem::Resume(int handle) {
    auto it = m_playbacks.find(handle);
    if (it == m_playbacks.end() || !it->second.paused)
        return;
    it->second.paused = false;
    if (it->second.voice)
        m_backend->Resume(it->second.voice);
}

void AudioSystem::Stop(int handle) {
    auto it = m_playbacks.find(handle);
    if (it == m_playbacks.end())
        return;
    if (it->second.voice)
        m_backend->Stop(it->second.voice);
    m_playbacks.erase(it);
}

bool AudioSystem::IsLive(int handle) const {
    return m_playbacks.contains(handle);
}

bool AudioSystem::IsPlaying(int handle) const {
    auto it = m_playbacks.find(handle);
    // A delayed start that still waits counts as playing too.
    return it != m_playbacks.end() && !it->second.paused;
}

bool AudioSystem::IsPaused(int handle) const {
    auto it = m_playbacks.find(handle);
    return it != m_playbacks.end() && it->second.paused;
}

double AudioSystem::Position(int handle) const {
    auto it = m_playbacks.find(handle);
    if (it == m_playbacks.end() || !it->second.voice)
        return 0.0;
    return m_backend->Position(it->second.voice);
}

// The shortest countdown among waiting playbacks that are not paused, or infinity when there is
// none.
double AudioSystem::SecondsUntilDue() const {
    double best = std::numeric_limits<double>::infinity();
    for (const auto& [handle, p] : m_playbacks)
        if (!p.voice && !p.paused)
            best = std::min(best, std::max(0.0, p.delay));
    return best;
}

void AudioSystem::Update(float unscaledDeltaTime) {
    const double dt = std::max(0.0f, unscaledDeltaTime);
    // The backend moves first, so voices that end in this frame are dropped below, and voices
    // started below do not receive this frame's time.
    m_backend->Update(unscaledDeltaTime);
    for (auto it = m_playbacks.begin(); it != m_playbacks.end();) {
        Playback& p = it->second;
        bool ended = false;
        if (p.voice) {
            // A voice that is neither paused nor playing has played to its end.
            ended = !p.paused && !m_backend->IsPlaying(p.voice);
        } else if (!p.paused) {
            // A delay of 0.05 with frames of 0.02 goes to 0.03, then 0.01, and starts in the third
            // update.
            p.delay -= dt;
            // The small margin keeps rounding in the subtractions from costing one more frame.
            if (p.delay <= 1e-9)
                ended = !StartVoice(p);
        }
        // Erasing yields the next entry, so the walk goes on; a delayed start that failed is
        // dropped the same way.
        it = ended ? m_playbacks.erase(it) : std::next(it);
    }
}

}  // namespace lb
