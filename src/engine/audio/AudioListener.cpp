/*
 * Forwards the master volume to the running engine's AudioSystem, which clamps what is set to
 * 0..1.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace lb {

float AudioListener::volume() {
    return Engine::Get().audio().masterVolume();
}

void AudioListener::SetVolume(float volume) {
    Engine::Get().audio().SetMasterVolume(volume);
}

}  // namespace lb
