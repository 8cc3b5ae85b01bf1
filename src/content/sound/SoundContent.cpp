/*
 * Ties each recipe's path to a factory that runs at load time, so the table of clips is walked
 * here without rendering any.
 */
#include "content/sound/SoundContent.h"

#include <memory>
#include <string>
#include <vector>

#include "content/sound/SoundBank.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

namespace lb {

void RegisterSoundContent() {
    for (const sound::SoundRecipe& recipe : sound::SoundRecipes()) {
        // The factory keeps a reference to the recipe, so the table behind SoundRecipes() must
        // outlive every later load.
        Resources::Register<AudioClip>(sound::SoundPath(recipe.name), [&recipe] {
            const auto rendered = sound::RenderedSound(recipe);
            // The clip plays the rendered samples where they are kept.
            return std::make_shared<AudioClip>(
                std::string(recipe.name), rendered->sampleRate, 1,
                std::shared_ptr<const std::vector<float>>(rendered, &rendered->samples));
        });
    }
}

}  // namespace lb
