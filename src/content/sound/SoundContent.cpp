/*
 * Ties each sound recipe to a resource path, with a loader that wraps the shared render in a mono
 * clip.
 */
#include "content/sound/SoundContent.h"

#include <memory>
#include <string>

#include "content/sound/SoundBank.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

namespace lb {

void RegisterSoundContent() {
    for (const sound::SoundRecipe& recipe : sound::SoundRecipes()) {
        // Captured by reference because RenderedSound finds the cache slot from the recipe's
        // address.
        Resources::Register<AudioClip>(sound::SoundPath(recipe.name), [&recipe] {
            const auto rendered = sound::RenderedSound(recipe);
            return std::make_shared<AudioClip>(std::string(recipe.name), rendered->sampleRate, 1,
                                               rendered->samples);
        });
    }
}

}  // namespace lb
