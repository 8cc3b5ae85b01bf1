#include "engine/audio/AudioSystem.h"

namespace lb {

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;
void AudioSystem::Update(float) {}

}  // namespace lb
