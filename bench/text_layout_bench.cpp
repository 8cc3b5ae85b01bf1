// Laying out a wrapped paragraph with the real fonts, per script: the shaping runs and the
// line-breaking rules (Thai words from ICU's dictionary). The Latin paragraph is the floor
// the others compare with.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/TextLayout.h"

namespace {

using namespace lb;

const char* const kParagraphs[] = {
    "Lustre Blocks is free because it shows ads. To show them and to keep the game running "
    "well, we and our partners use data from this device.",
    "เขาสนับสนุนเราทุกวัน ขอบคุณมากสำหรับความช่วยเหลือ วางบล็อกแล้วเคลียร์แถวให้หมด"
    "เพื่อรับคะแนนสูงสุดในเกมนี้",
    "彼女は私たちをサポートしています。ブロックを置いて、列をそろえて消しましょう。"
    "介绍 TARNWELL 的人物，谢谢您的支持。",
    "러스터 블록스를 시작하기 전에 아래 약관을 읽고 두 항목에 모두 동의해 주세요. 두 항목에 "
    "모두 동의하면 바로 게임이 시작됩니다.",
};

void BM_LayoutParagraph(benchmark::State& state) {
    static auto fonts = std::make_unique<sdl::FontLibrary>();
    sdl::TextStyle style;
    style.fontSize = 22;
    style.wrapWidth = 400;
    const char* text = kParagraphs[state.range(0)];
    size_t lines = 0;
    for (auto _ : state) {
        const sdl::TextBlock block = sdl::LayoutText(*fonts, text, style);
        lines = block.lines.size();
        benchmark::DoNotOptimize(block);
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_LayoutParagraph)
    ->ArgName("latin0_thai1_cjk2_korean3")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
