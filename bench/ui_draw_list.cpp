// How long the UI takes per frame with 300 images: building the draw list, a pointer ray
// cast, and a whole engine frame (layout included).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace lb;

/// An engine with a canvas of 300 images (a board of 8 x 8 cells with a block on each, in
/// panels under canvas groups, plus loose images) and 20 texts.
struct UiScene {
    std::unique_ptr<Engine> engine;

    UiScene() {
        EngineConfig config;
        config.dataDir = std::filesystem::temp_directory_path() / "lb-bench-ui";
        config.seed = 1;
        config.quietLog = true;
        // The fixed seed, the quiet log and a data folder of its own keep the runs comparable and
        // apart from a real game's files.
        engine = std::make_unique<Engine>(config);
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        auto sprite = std::make_shared<Sprite>();
        sprite->width = sprite->height = 64;
        GameObject* board = GameObject::CreateUI("Board", canvas->transform());
        board->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
        board->rectTransform()->SetSizeDelta({576, 576});
        int count = 0;
        for (int row = 0; row < 8; ++row) {
            GameObject* line = GameObject::CreateUI("Row", board->transform());
            for (int col = 0; col < 8; ++col) {
                GameObject* cell = GameObject::CreateUI("Cell", line->transform());
                // Cells sit 72 units apart, centred on zero: column 0 gives -252 and column 7
                // gives 7 * 72 - 252 = 252. Eight steps make up the board's 576, and the cell size
                // of 70 leaves a gap of 2.
                cell->rectTransform()->SetAnchoredPosition({col * 72.0f - 252, row * 72.0f - 252});
                cell->rectTransform()->SetSizeDelta({70, 70});
                cell->AddComponent<Image>()->SetSprite(sprite);
                GameObject* block = GameObject::CreateUI("Block", cell->transform());
                auto* img = block->AddComponent<Image>();
                img->SetSprite(sprite);
                // Blocks are taken out of ray casting, so the cell under a block remains the ray
                // cast's candidate there.
                img->raycastTarget = false;
                count += 2;
            }
        }
        // The board has used 8 * 8 * 2 = 128 images, so this adds the remaining 172. A change to
        // the board's size is made up for here, as long as it stays within 300.
        for (; count < 300; ++count) {
            GameObject* deco = GameObject::CreateUI("Deco", canvas->transform());
            deco->rectTransform()->SetAnchoredPosition({0, 400.0f + count % 10});
            deco->AddComponent<Image>()->SetType(Image::Type::Sliced);
        }
        for (int i = 0; i < 20; ++i) {
            GameObject* label = GameObject::CreateUI("Label", canvas->transform());
            label->AddComponent<Text>()->SetText("Score <size=30>1234</size>");
        }
        // One frame is run before any timing, so the work of the very first frame stays out of the
        // measured loops.
        engine->StepFrames(1);
    }
};

void BM_BuildDrawList(benchmark::State& state) {
    UiScene scene;
    DrawList dl;
    for (auto _ : state) {
        BuildDrawList(*scene.engine, dl);
        benchmark::DoNotOptimize(dl.commands.data());
    }
    // The list is shared by the iterations, so this reports the commands present after the last
    // build.
    state.counters["commands"] = static_cast<double>(dl.commands.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
    UiScene scene;
    std::vector<Graphic*> hits;
    for (auto _ : state) {
        // Clearing drops the previous hits but keeps the vector's capacity, so later iterations
        // mostly measure the ray cast and not the vector's growth.
        hits.clear();
        GraphicRaycaster::RaycastAll(*scene.engine, {270, 480}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame(benchmark::State& state) {
    UiScene scene;
    // Iterations advance the same engine, so each frame starts from the state the one before it
    // left.
    for (auto _ : state)
        scene.engine->StepFrames(1);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
