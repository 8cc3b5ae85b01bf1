// How long the synthesised sounds take to render: each clip, and the whole set.
#include <benchmark/benchmark.h>

#include "content/sound/SoundBank.h"

namespace {

void BM_RenderClip(benchmark::State& state, const lb::sound::SoundRecipe* recipe) {
    for (auto _ : state)
        benchmark::DoNotOptimize(lb::sound::RenderLevelled(*recipe));
}

void BM_RenderAll(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& r : lb::sound::SoundRecipes())
            benchmark::DoNotOptimize(lb::sound::RenderLevelled(r));
}
BENCHMARK(BM_RenderAll)->Unit(benchmark::kMillisecond);

// This runs during static initialisation, ahead of main, because the clips come from a run-time
// list and need a loop to register. The address of each recipe is kept until its benchmark runs,
// so the elements must stay in place after this loop.
const bool kRegistered = [] {
    for (const auto& r : lb::sound::SoundRecipes())
        benchmark::RegisterBenchmark(("BM_RenderClip/" + std::string(r.name)).c_str(),
                                     BM_RenderClip, &r)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
