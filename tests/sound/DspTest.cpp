// The DSP toolkit's building blocks: oscillator accuracy, the block reverb against the
// per-sample one, loop folding and level setting.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "content/sound/dsp/Mixing.h"
#include "content/sound/dsp/Noise.h"
#include "content/sound/dsp/Oscillators.h"
#include "content/sound/dsp/Reverb.h"

namespace lb::dsp {
namespace {

TEST(Dsp, OscillatorsFollowTheSine) {
    const double hz = 441.0;  // exactly 100 samples a cycle
    SineOsc sine(hz, 44100);
    TriangleOsc tri(hz, 44100);
    for (int i = 0; i < 300; ++i) {
        const double expected = std::sin(2 * std::numbers::pi * hz * i / 44100);
        const float s = sine.Next(), t = tri.Next();
        ASSERT_NEAR(s, expected, 1e-5) << "sample " << i;
        // The triangle crosses zero and peaks where the sine does.
        if (i % 25 == 0) {
            ASSERT_NEAR(t, std::round(expected), 1e-3) << "sample " << i;
        }
        ASSERT_LE(std::abs(t), 1.0f);
    }
}

TEST(Dsp, BlockReverbMatchesPerSampleReverb) {
    WhiteNoise noise(7);
    std::vector<float> in(5000);
    for (float& s : in)
        s = noise.Next();
    SoftReverb a(0.84f, 0.35f), b(0.84f, 0.35f);
    std::vector<float> block(in.size());
    b.ProcessBlock(in.data(), block.data(), 1234);  // two calls: state carries over
    b.ProcessBlock(in.data() + 1234, block.data() + 1234, in.size() - 1234);
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_NEAR(block[i], a.Process(in[i]), 1e-6) << i;
}

TEST(Dsp, FoldedTailWrapsOntoTheStart) {
    SampleBuffer b;
    b.samples = {1, 2, 3, 4, 10, 20, 30, 40, 100};
    FoldLoopTail(b, 4);
    EXPECT_EQ(b.samples, (std::vector<float>{111, 22, 33, 44}));
}

TEST(Dsp, LoudnessTargetGivesWayToThePeakCeiling) {
    SampleBuffer b;
    b.samples.assign(44100, 0.0f);
    b.samples[100] = 1;  // one spike: a loud RMS target would push it past the ceiling
    NormalizeLoudness(b, 0.3, -6, -4);
    EXPECT_NEAR(GainToDb(Peak(b)), -4.0f, 1e-3f);

    SampleBuffer tone;
    SineOsc osc(1000, 44100);
    for (int i = 0; i < 44100; ++i)
        tone.samples.push_back(osc.Next());
    NormalizeLoudness(tone, 0.3, -20, -4);
    EXPECT_NEAR(GainToDb(LoudestRms(tone, 0.3)), -20.0f, 0.01f);
}

}  // namespace
}  // namespace lb::dsp
