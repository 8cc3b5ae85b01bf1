/*
 * Simulates playback with bookkeeping alone. Play files a voice under a fresh id, Update moves it
 * on by real time, and the other calls look it up by that id. Once Stop or Update has removed a
 * voice, changes to it do nothing and queries return their fallback values.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace lb {

int NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    const int id = m_nextId++;
    m_voices[id] = Voice{clip.length(), 0, volume, loop, false};
    return id;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    if (auto it = m_voices.find(voice); it != m_voices.end())
        it->second.volume = volume;
}

void NullAudioBackend::Pause(int voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end())
        it->second.paused = true;
}

void NullAudioBackend::Resume(int voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end())
        it->second.paused = false;
}

void NullAudioBackend::Stop(int voice) {
    m_voices.erase(voice);
}

bool NullAudioBackend::IsPlaying(int voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && !it->second.paused;
}

double NullAudioBackend::Position(int voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0 : it->second.position;
}

float NullAudioBackend::VolumeOf(int voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? -1.0f : it->second.volume;
}

void NullAudioBackend::Update(float unscaledDeltaTime) {
    // A negative frame time counts as 0, so positions do not run backwards.
    const double dt = std::max(0.0f, unscaledDeltaTime);
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = it->second;
        if (!v.paused)
            v.position += dt;
        // The end check below also covers paused voices: a non-looping one of length 0 goes at the
        // next Update even while paused. A looping voice of 2 s that stands at 1.9 s and moves by
        // 0.3 s wraps to 0.2 s.
        if (v.loop) {
            // A looping voice of no length stays at 0 and lives on.
            if (v.length > 0)
                v.position = std::fmod(v.position, v.length);
            else
                v.position = 0;
            ++it;
        } else if (v.position >= v.length) {
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lb
