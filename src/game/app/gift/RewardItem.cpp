#include "game/app/gift/RewardItem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"

namespace lb {

AudioSource* RewardItem::Prepare(const std::string& clipName) {
    AudioSource* source = m_audioSource.get();
    if (!source)
        return nullptr;
    source->SetVolume(0.4f);
    // A name with no sound behind it leaves the player without a clip.
    source->SetClip(Resources::Load<AudioClip>("Sound/" + clipName));
    return source;
}

void RewardItem::PlaySound(const std::string& clipName) {
    if (AudioSource* source = Prepare(clipName))
        source->Play();
}

void RewardItem::PlayDelaySound(const std::string& clipName, float delayTime) {
    if (AudioSource* source = Prepare(clipName))
        source->PlayDelayed(delayTime);
}

}  // namespace lb
