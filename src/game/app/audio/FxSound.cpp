/*
 * Runs one effect from start to clean-up: Play starts the clip and a coroutine that checks the
 * player each frame, then releases the clip and destroys the object. OnDestroy takes the same
 * release path for an early end.
 */
#include "game/app/audio/FxSound.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/app/audio/FxManager.h"

namespace lb {

void FxSound::Play(std::shared_ptr<AudioClip> clip) {
    m_clip = clip;
    m_released = false;
    if (AudioSource* source = m_audioSource.get()) {
        source->SetClip(std::move(clip));
        source->Play();
    }
    StartCoroutine(Watch());
}

Routine FxSound::Watch() {
    if (!m_audioSource)
        co_return;
    while (m_audioSource && m_audioSource->isPlaying())
        co_await NextFrame{};
    Release();
    Object::Destroy(gameObject());
}

// Acts once per Play. Watch releases and then destroys the object, which brings OnDestroy here
// again; by then a newer block-break sound may have listed the same clip, and a second erase would
// remove that entry.
void FxSound::Release() {
    if (m_released)
        return;
    m_released = true;
    // Only the live manager is asked: an effect ending while the app quits creates nothing.
    FxManager* fx = FxManager::Existing();
    if (!fx || !m_clip)
        return;
    auto& playing = fx->m_playingClip;
    // Clips other than the block-break one are not put in this list, so for them the search finds
    // nothing.
    if (auto it = std::find(playing.begin(), playing.end(), m_clip); it != playing.end())
        playing.erase(it);
}

void FxSound::OnDestroy() {
    Release();
}

}  // namespace lb
