// Frames of 300 images and 50 texts at 1080 x 1920 with SDL's software renderer: the draw
// list alone, and a whole engine frame of a UI scene (layout, draw list, drawing, present).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/sdl/DrawListRenderer.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace lb;

// One block sprite is made per colour, and the images take them in turn by index modulo ten, so
// each sprite is drawn 30 times a frame.
constexpr uint32_t kFamilies[] = {0xF0506E, 0xFFB547, 0x9BE15D, 0x2ED3A0, 0x3D8BFF,
                                  0xA56BFF, 0xFF7AD9, 0xFFE45C, 0x4FE3F0, 0x3FBF6F};
// The labels mix Latin, Korean, Japanese, Chinese and Thai, so drawing them needs glyphs of
// several scripts. LabelText wraps its index at a literal 8, which must stay equal to the number
// of entries here.
const char* const kLabels[] = {"Score",    "Best 12,480", "COMBO x3", "블록을 놓으세요",
                               "ブロック", "方块",        "บล็อก",     "Place blocks, clear lines!"};

// Returns null when no renderer can be opened, which both benchmarks test for. Vsync is off
// because waiting for a display refresh would otherwise be counted as drawing time.
std::shared_ptr<sdl::SdlVideo> OpenVideo() {
    sdl::VideoOptions o;
    o.width = 1080;
    o.height = 1920;
    o.software = true;
    o.vsync = false;
    o.exactSize = true;
    return sdl::SdlVideo::Open(o);
}

/// Image i of 300: a 20 x 15 grid of 40-unit blocks; every 10th turned, every 7th grey.
void PlaceImage(int i, Vec2& pos, float& rotation, float& grey) {
    // Columns are 30 units apart and blocks 40 wide, so neighbours in a row overlap by 10. Image
    // 47 is column 7 of row 2, at (-75, -308).
    pos = {-285.0f + float(i % 20) * 30, -420.0f + float(i / 20) * 56};
    rotation = i % 10 == 0 ? 15.0f : 0.0f;
    // A multiple of both 7 and 13, such as 91, is fully grey because 7 is tested first. Of the 300
    // images 43 come out fully grey and 20 half grey.
    grey = i % 7 == 0 ? 1.0f : (i % 13 == 0 ? 0.5f : 0.0f);
}

std::string LabelText(int i) {
    std::string text = kLabels[i % 8];
    // The number makes every third label unique, such as "COMBO x3 74" for 2 + 24 = 26 only when
    // divisible by 3, so index 18 gives "COMBO x3 666" while index 26 stays plain.
    if (i % 3 == 0) {
        text += ' ';
        text += std::to_string(i * 37);
    }
    return text;
}

void BM_DrawList300Images50Texts(benchmark::State& state) {
    auto video = OpenVideo();
    // SkipWithError only marks the run as failed, so the return is needed to keep the null video
    // from being used.
    if (!video) {
        state.SkipWithError("no renderer");
        return;
    }
    sdl::SdlRenderBackend backend(video);
    std::vector<SpriteRef> sprites;
    for (uint32_t c : kFamilies)
        sprites.push_back(demo::MakeBlockSprite(c, 96));
    DrawList list;
    DrawCommand bg;
    bg.rect = {-320, -568, 640, 1136};
    bg.sprite = demo::MakeGradientSprite(0x141833, 0x0B0D1E);
    list.commands.push_back(bg);
    // The argument picks the parts drawn, to see what each costs: 1 the full-screen
    // background, 2 the 300 images, 4 the 50 texts, 8 grey materials, 16 turned images.
    const int mask = int(state.range(0));
    // The background was added first, so clearing here removes it alone; after the loops below it
    // would remove everything.
    if (!(mask & 1))
        list.commands.clear();
    // Without bit 2 the loop ends at its first test, so bits 8 and 16 have an effect only together
    // with it.
    for (int i = 0; i < 300 && (mask & 2); ++i) {
        DrawCommand cmd;
        Vec2 pos;
        float rot, grey;
        PlaceImage(i, pos, rot, grey);
        cmd.world = Affine2::TRS(pos, rot, {1, 1});
        cmd.rect = {-20, -20, 40, 40};
        // Turned images have indexes divisible by 10, so they all use the first sprite.
        cmd.sprite = sprites[size_t(i) % sprites.size()];
        cmd.grayscale = (mask & 8) ? grey : 0;
        if (!(mask & 16))
            cmd.world = Affine2::TRS(pos, 0, {1, 1});
        list.commands.push_back(cmd);
    }
    for (int i = 0; i < 50 && (mask & 4); ++i) {
        DrawCommand t;
        t.kind = DrawCommand::Kind::Text;
        t.text = LabelText(i);
        t.fontSize = 18 + float(i % 4) * 6;
        // Odd labels go left and even ones right, in rows 42 units apart: label 49 is at (-150,
        // -488).
        t.world = Affine2::TRS({i % 2 ? -150.0f : 150.0f, 520.0f - float(i / 2) * 42}, 0, {1, 1});
        t.rect = {-150, -20, 300, 40};
        list.commands.push_back(t);
    }
    // The list is built once, outside the timing; each iteration draws the same commands and must
    // end the drawer's frame and present by itself, as no engine runs here.
    for (auto _ : state) {
        backend.DrawFrame(list);
        backend.drawer().EndFrame();
        video->Present();
    }
}
// Argument 0 times an empty list, the base cost to subtract from the others. Comparing 2 | 8 and 2
// | 16 with 2 shows the extra cost of grey and of turning; 31 draws all parts.
BENCHMARK(BM_DrawList300Images50Texts)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(2 | 8)
    ->Arg(2 | 16)
    ->Arg(31)
    ->Unit(benchmark::kMillisecond);

void BM_EngineFrameUiScene(benchmark::State& state) {
    auto video = OpenVideo();
    if (!video) {
        state.SkipWithError("no renderer");
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / "lb-render-bench";
    EngineConfig config;
    config.dataDir = dir;
    config.quietLog = true;
    config.screenWidth = 1080;
    config.screenHeight = 1920;
    {
        // The inner block destroys the engine before its data folder is removed.
        Engine engine(config);
        engine.SetRenderBackend(std::make_unique<sdl::SdlRenderBackend>(video));
        std::vector<SpriteRef> sprites;
        for (uint32_t c : kFamilies)
            sprites.push_back(demo::MakeBlockSprite(c, 96));
        // All grey images share these two materials; images with a grey of 0 get neither.
        auto greyFull = std::make_shared<Material>("grey");
        greyFull->SetFloat("_GrayscaleAmount", 1);
        auto greyHalf = std::make_shared<Material>("half");
        greyHalf->SetFloat("_GrayscaleAmount", 0.5f);
        GameObject* root = GameObject::CreateUI("Canvas");
        root->AddComponent<Canvas>();
        auto* bg = GameObject::CreateUI("bg", root->transform());
        bg->rectTransform()->Stretch();
        bg->AddComponent<Image>()->SetSprite(demo::MakeGradientSprite(0x141833, 0x0B0D1E));
        for (int i = 0; i < 300; ++i) {
            Vec2 pos;
            float rot, grey;
            PlaceImage(i, pos, rot, grey);
            auto* go = GameObject::CreateUI("img", root->transform());
            go->rectTransform()->SetAnchoredPosition(pos);
            go->rectTransform()->SetSizeDelta({40, 40});
            go->transform()->SetLocalEulerAngles({0, 0, rot});
            auto* img = go->AddComponent<Image>();
            img->SetSprite(sprites[size_t(i) % sprites.size()]);
            if (grey >= 1)
                img->SetMaterial(greyFull);
            if (grey > 0 && grey < 1)
                img->SetMaterial(greyHalf);
        }
        std::vector<Text*> texts;
        for (int i = 0; i < 50; ++i) {
            auto* go = GameObject::CreateUI("txt", root->transform());
            // Same positions, sizes and texts as in the draw list benchmark, so the two results
            // can be compared.
            go->rectTransform()->SetAnchoredPosition(
                {i % 2 ? -150.0f : 150.0f, 520.0f - float(i / 2) * 42});
            go->rectTransform()->SetSizeDelta({300, 40});
            auto* t = go->AddComponent<Text>();
            t->SetText(LabelText(i));
            t->fontSize = 18 + float(i % 4) * 6;
            texts.push_back(t);
        }
        // No untimed step comes first, so the first iteration also includes the scene's first
        // frame.
        int frame = 0;
        for (auto _ : state) {
            // One label changes every frame, as a counting score does.
            texts[0]->SetText(std::to_string(frame++));
            engine.Step(1.0f / 60);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EngineFrameUiScene)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must run before a video is opened. The final 0 keeps a driver already chosen in the
    // environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever is left is a mistake and ends the run
    // with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
