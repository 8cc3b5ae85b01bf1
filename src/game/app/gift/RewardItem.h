#pragma once
// RewardItem: the reward marker on a block, which plays named sounds for its animations.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lb {

class AudioSource;
class Image;

/// A reward marker. Its animations call PlaySound and PlayDelaySound with clip names found
/// under "Sound/{name}"; these sounds play whatever the stored effects switch says.
class RewardItem : public Component {
public:
    /// The reward picture, faded out when its tile clears (scene).
    Ref<Image> m_imageItem;
    /// Plays the marker's sounds; without it the marker is silent (scene).
    Ref<AudioSource> m_audioSource;

    /// Plays "Sound/{clipName}" at volume 0.4 now.
    void PlaySound(const std::string& clipName);
    /// Plays "Sound/{clipName}" at volume 0.4 after `delayTime` seconds.
    void PlayDelaySound(const std::string& clipName, float delayTime);

private:
    AudioSource* Prepare(const std::string& clipName);
};

}  // namespace lb
