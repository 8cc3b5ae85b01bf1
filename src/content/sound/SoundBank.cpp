#include "content/sound/SoundBank.h"

#include <sys/resource.h>

#include <iterator>
#include <mutex>
#include <optional>
#include <utility>

#include "content/sound/EffectSounds.h"
#include "content/sound/MusicTrack.h"
#include "content/sound/SoundLevels.h"
#include "content/sound/dsp/Mixing.h"
#include "engine/core/WorkerThread.h"
#include "engine/log/Log.h"

namespace lb::sound {

namespace {
// An effect as a recipe's renderer: effects take a millisecond or so and always render whole.
template <dsp::SampleBuffer (*Render)()>
dsp::SampleBuffer Whole(std::stop_token) {
    return Render();
}

constexpr SoundRecipe kRecipes[] = {
    {"blockFix", SoundRole::Effect, &Whole<&RenderBlockFix>},
    {"breakBlock", SoundRole::Effect, &Whole<&RenderBreakBlock>},
    // The clears' escalation: "breakBlockC<combo step>" and, for two lines or more, "...x2".
    {"breakBlockx2", SoundRole::Effect, &Whole<&RenderBreakStep<0, true>>},
    {"breakBlockC1", SoundRole::Effect, &Whole<&RenderBreakStep<1, false>>},
    {"breakBlockC1x2", SoundRole::Effect, &Whole<&RenderBreakStep<1, true>>},
    {"breakBlockC2", SoundRole::Effect, &Whole<&RenderBreakStep<2, false>>},
    {"breakBlockC2x2", SoundRole::Effect, &Whole<&RenderBreakStep<2, true>>},
    {"breakBlockC3", SoundRole::Effect, &Whole<&RenderBreakStep<3, false>>},
    {"breakBlockC3x2", SoundRole::Effect, &Whole<&RenderBreakStep<3, true>>},
    {"breakBlockC4", SoundRole::Effect, &Whole<&RenderBreakStep<4, false>>},
    {"breakBlockC4x2", SoundRole::Effect, &Whole<&RenderBreakStep<4, true>>},
    {"pickBlock", SoundRole::Effect, &Whole<&RenderPickBlock>},
    {"click", SoundRole::Effect, &Whole<&RenderClick>},
    {"clickCancel", SoundRole::Effect, &Whole<&RenderClickCancel>},
    {"startGame", SoundRole::Effect, &Whole<&RenderStartGame>},
    {"gameOverCheer", SoundRole::Effect, &Whole<&RenderGameOverCheer>},
    {"impact", SoundRole::Effect, &Whole<&RenderImpact>},
    {"noPlace", SoundRole::Effect, &Whole<&RenderNoPlace>},
    {"popup", SoundRole::Effect, &Whole<&RenderPopup>},
    {"hint", SoundRole::Effect, &Whole<&RenderHint>},
    {"star", SoundRole::Effect, &Whole<&RenderStar>},
    {"intro", SoundRole::Effect, &Whole<&RenderIntro>},
    {"bgm1", SoundRole::Music, &RenderBgm1},
};
constexpr size_t kRecipeCount = std::size(kRecipes);

// Immutable once made: a cache of constant data, like a lookup table. A clip's mutex is held
// while it renders, so that a second caller waits for it.
struct RenderCache {
    std::mutex making[kRecipeCount];
    std::shared_ptr<const dsp::SampleBuffer> clips[kRecipeCount];
};
RenderCache& Cache() {
    static RenderCache cache;
    return cache;
}

// The clip at `i`, rendered now when not made yet; null when `stop` cut its render short.
std::shared_ptr<const dsp::SampleBuffer> Cached(size_t i, const std::stop_token& stop) {
    RenderCache& cache = Cache();
    const std::lock_guard lock(cache.making[i]);
    if (!cache.clips[i])
        if (std::optional<dsp::SampleBuffer> b = RenderLevelled(kRecipes[i], stop))
            cache.clips[i] = std::make_shared<const dsp::SampleBuffer>(std::move(*b));
    return cache.clips[i];
}

size_t IndexOf(std::string_view name) {
    return size_t(FindSoundRecipe(name) - kRecipes);
}

// A background render that lives until the process ends: its destructor asks the work to
// stop and waits for it, so it never outlives the cache it fills (made first, so destroyed
// after) and quitting never waits for a long render.
class Preparation {
public:
    // `work` renders until done or stopped; it returns false when it left clips unmade.
    explicit Preparation(bool (*work)(const std::stop_token&))
        : m_thread([this, work] { m_cut = !work(m_stop.get_token()); }) {}
    ~Preparation() {
        m_stop.request_stop();
        m_thread.Join();
        if (m_cut)
            Log::Info("Sounds: preparation stopped at exit");
    }
    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;

private:
    std::stop_source m_stop;
    bool m_cut = false;  // written by the thread, read once it has been waited for
    WorkerThread m_thread;
};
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
    return Cached(i, {});
}

void PrepareSoundsInBackground() {
    Cache();  // destroyed after the worker
    static const Preparation worker([](const std::stop_token& stop) {
        // The splash's intro first, so that its scene finds it made (the main thread
        // waits for it there); then from the end, the music, below the main thread, which
        // draws the first frames meanwhile (on Linux the nice value is the calling
        // thread's own).
        if (!Cached(IndexOf("intro"), stop))
            return false;
        setpriority(PRIO_PROCESS, 0, 10);
        for (size_t i = kRecipeCount; i-- > 0;)
            if (!Cached(i, stop))
                return false;
        return true;
    });
    (void)worker;
}

void PrepareIntroInBackground() {
    Cache();  // destroyed after the worker, as above
    static const Preparation worker(
        [](const std::stop_token& stop) { return Cached(IndexOf("intro"), stop) != nullptr; });
    (void)worker;
}

dsp::SampleBuffer RenderLevelled(const SoundRecipe& recipe) {
    return *RenderLevelled(recipe, std::stop_token());
}

std::optional<dsp::SampleBuffer> RenderLevelled(const SoundRecipe& recipe, std::stop_token stop) {
    if (stop.stop_requested())
        return std::nullopt;
    dsp::SampleBuffer b = recipe.render(stop);
    if (stop.stop_requested())
        return std::nullopt;
    const float target = recipe.role == SoundRole::Music ? kMusicLoudDb : kEffectLoudDb;
    dsp::NormalizeLoudness(b, kLoudnessWindowSeconds, target, kPeakCeilingDb);
    return b;
}

}  // namespace lb::sound
