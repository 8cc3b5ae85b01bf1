#include "content/sound/SoundBank.h"

#include <sys/resource.h>

#include <iterator>
#include <mutex>

#include "content/sound/EffectSounds.h"
#include "content/sound/MusicTrack.h"
#include "content/sound/SoundLevels.h"
#include "content/sound/dsp/Mixing.h"
#include "engine/core/WorkerThread.h"

namespace lb::sound {

namespace {
constexpr SoundRecipe kRecipes[] = {
    {"blockFix", SoundRole::Effect, &RenderBlockFix},
    {"breakBlock", SoundRole::Effect, &RenderBreakBlock},
    // The clears' escalation: "breakBlockC<combo step>" and, for two lines or more, "...x2".
    {"breakBlockx2", SoundRole::Effect, &RenderBreakStep<0, true>},
    {"breakBlockC1", SoundRole::Effect, &RenderBreakStep<1, false>},
    {"breakBlockC1x2", SoundRole::Effect, &RenderBreakStep<1, true>},
    {"breakBlockC2", SoundRole::Effect, &RenderBreakStep<2, false>},
    {"breakBlockC2x2", SoundRole::Effect, &RenderBreakStep<2, true>},
    {"breakBlockC3", SoundRole::Effect, &RenderBreakStep<3, false>},
    {"breakBlockC3x2", SoundRole::Effect, &RenderBreakStep<3, true>},
    {"breakBlockC4", SoundRole::Effect, &RenderBreakStep<4, false>},
    {"breakBlockC4x2", SoundRole::Effect, &RenderBreakStep<4, true>},
    {"pickBlock", SoundRole::Effect, &RenderPickBlock},
    {"click", SoundRole::Effect, &RenderClick},
    {"clickCancel", SoundRole::Effect, &RenderClickCancel},
    {"startGame", SoundRole::Effect, &RenderStartGame},
    {"gameOverCheer", SoundRole::Effect, &RenderGameOverCheer},
    {"impact", SoundRole::Effect, &RenderImpact},
    {"noPlace", SoundRole::Effect, &RenderNoPlace},
    {"popup", SoundRole::Effect, &RenderPopup},
    {"hint", SoundRole::Effect, &RenderHint},
    {"star", SoundRole::Effect, &RenderStar},
    {"intro", SoundRole::Effect, &RenderIntro},
    {"bgm1", SoundRole::Music, &RenderBgm1},
};
constexpr size_t kRecipeCount = std::size(kRecipes);

// Immutable once made: a cache of constant data, like a lookup table.
struct RenderCache {
    std::once_flag once[kRecipeCount];
    std::shared_ptr<const dsp::SampleBuffer> clips[kRecipeCount];
};
RenderCache& Cache() {
    static RenderCache cache;
    return cache;
}
}  // namespace

std::span<const SoundRecipe> SoundRecipes() {
    return kRecipes;
}

const SoundRecipe* FindSoundRecipe(std::string_view name) {
    for (const SoundRecipe& r : kRecipes)
        if (r.name == name)
            return &r;
    return nullptr;
}

std::string SoundPath(std::string_view name) {
    return "Sound/" + std::string(name);
}

std::shared_ptr<const dsp::SampleBuffer> RenderedSound(const SoundRecipe& recipe) {
    const size_t i = size_t(&recipe - kRecipes);
    if (i >= kRecipeCount)
        return std::make_shared<const dsp::SampleBuffer>(RenderLevelled(recipe));
    RenderCache& cache = Cache();
    std::call_once(cache.once[i], [&] {
        cache.clips[i] = std::make_shared<const dsp::SampleBuffer>(RenderLevelled(recipe));
    });
    return cache.clips[i];
}

void PrepareSoundsInBackground() {
    // The cache is made first so that it is destroyed after the worker has been waited for.
    Cache();
    // The worker lives until the process ends; its destructor waits for it, so it never
    // outlives the cache it fills.
    static const WorkerThread worker([] {
        // The splash's intro first, so that its scene finds it made (the main thread
        // waits for it there); then from the end, the music, below the main thread, which
        // draws the first frames meanwhile (on Linux the nice value is the calling
        // thread's own).
        for (const SoundRecipe& recipe : kRecipes)
            if (std::string_view(recipe.name) == "intro")
                RenderedSound(recipe);
        setpriority(PRIO_PROCESS, 0, 10);
        for (size_t i = kRecipeCount; i-- > 0;)
            RenderedSound(kRecipes[i]);
    });
    (void)worker;
}

void PrepareIntroInBackground() {
    Cache();  // destroyed after the worker, as above
    static const WorkerThread worker([] {
        if (const SoundRecipe* intro = FindSoundRecipe("intro"))
            RenderedSound(*intro);
    });
    (void)worker;
}

dsp::SampleBuffer RenderLevelled(const SoundRecipe& recipe) {
    dsp::SampleBuffer b = recipe.render();
    const float target = recipe.role == SoundRole::Music ? kMusicLoudDb : kEffectLoudDb;
    dsp::NormalizeLoudness(b, kLoudnessWindowSeconds, target, kPeakCeilingDb);
    return b;
}

}  // namespace lb::sound
