/*
 * Turns component calls into calls on the engine's AudioSystem for one playback, named by
 * m_handle. Starting always releases the previous playback first, and disabling or destroying the
 * source releases it as well. The handle is not cleared when a sound ends by itself; the system
 * then no longer finds it and answers as for nothing playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace lb {

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::Release() {
    // A source can outlive the engine, and then there is no system left to tell.
    if (m_handle && Engine::Exists())
        Engine::Get().audio().Stop(m_handle);
    m_handle = 0;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip)
        return;
    Release();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_handle)
        Engine::Get().audio().SetVolume(m_handle, m_volume);
}

void AudioSource::StartPlayback(double delaySeconds) {
    // Runs before the checks, so a refused start also ends the old sound.
    Release();
    if (!isActiveAndEnabled()) {
        Log::Warning("An audio source that is not active and enabled cannot play");
        return;
    }
    if (!m_clip)
        return;
    // Gives 0 when the sound could not start, which reads as nothing playing.
    m_handle = Engine::Get().audio().Start(m_clip, m_volume, m_loop, delaySeconds);
}

void AudioSource::Play() {
    StartPlayback(0);
}

void AudioSource::PlayDelayed(float seconds) {
    StartPlayback(std::max(0.0f, seconds));
}

void AudioSource::Pause() {
    if (m_handle)
        Engine::Get().audio().Pause(m_handle);
}

void AudioSource::UnPause() {
    if (m_handle)
        Engine::Get().audio().Resume(m_handle);
}

void AudioSource::Stop() {
    Release();
}

bool AudioSource::isPlaying() const {
    return m_handle && Engine::Get().audio().IsPlaying(m_handle);
}

bool AudioSource::isPaused() const {
    return m_handle && Engine::Get().audio().IsPaused(m_handle);
}

double AudioSource::time() const {
    return m_handle ? Engine::Get().audio().Position(m_handle) : 0.0;
}

void AudioSource::OnEnable() {
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    Release();
}

}  // namespace lb
