#include "game/app/audio/BgmManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/data/StoredKeys.h"

namespace lb {

namespace {
constexpr float kMusicVolume = 0.3f;
constexpr float kFadeSeconds = 0.3f;
}  // namespace

void BgmManager::PlayBgm(const std::shared_ptr<AudioClip>& clip) {
    if (Prefs::GetInt(StoredKeys::IsBgmOn, 1) != 1 || !clip)
        return;
    AudioSource* source = m_audioSource.get();
    if (!source)
        return;
    source->SetClip(clip);
    source->Play();
    FadeTo(kMusicVolume);
}

void BgmManager::StopBgm() {
    FadeTo(0);
}

void BgmManager::PauseBgm() {
    if (m_audioSource)
        m_audioSource->Pause();
}

void BgmManager::ResumeBgm() {
    if (m_audioSource)
        m_audioSource->UnPause();
}

void BgmManager::FadeTo(float volume) {
    AudioSource* source = m_audioSource.get();
    if (!source)
        return;
    // Both fades last as long, so the newest always ends last; killing the older one only
    // keeps the two from pulling the volume both ways in the meantime.
    m_fade.Kill();
    Ref<AudioSource> player(source);
    m_fade = Tweens::To([player] { return player ? player->volume() : 0.0f; },
                        [player](float v) {
                            if (player)
                                player->SetVolume(v);
                        },
                        volume, kFadeSeconds, source);
}

}  // namespace lb
