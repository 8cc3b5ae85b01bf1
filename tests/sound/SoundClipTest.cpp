// Renders every synthesised clip to build/sound-out/*.wav and checks its levels, length and
// joins: clean clips never clip, never click and sit where the mix wants them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "content/sound/SoundBank.h"
#include "content/sound/SoundLevels.h"
#include "content/sound/dsp/Mixing.h"
#include "sound/WavFile.h"

namespace lb {
namespace {

using dsp::SampleBuffer;

// Lengths the clips must keep, in seconds: a tick, a thock, a tap and so on.
struct Range {
    double min, max;
};
const std::map<std::string, Range, std::less<>> kLengths = {
    {"pickBlock", {0.03, 0.06}},    {"blockFix", {0.06, 0.12}},     {"breakBlock", {0.3, 0.8}},
    {"click", {0.015, 0.035}},      {"clickCancel", {0.15, 0.4}},   {"startGame", {0.4, 1.0}},
    {"gameOverCheer", {1.3, 1.7}},  {"impact", {0.3, 0.8}},         {"noPlace", {0.25, 0.6}},
    {"popup", {0.04, 0.15}},        {"intro", {1.0, 3.0}},          {"bgm1", {30.0, 60.0}},
    {"hint", {0.3, 0.9}},           {"star", {0.3, 0.8}},           {"breakBlockx2", {0.3, 0.8}},
    {"breakBlockC1", {0.3, 0.8}},   {"breakBlockC1x2", {0.3, 0.8}}, {"breakBlockC2", {0.3, 0.8}},
    {"breakBlockC2x2", {0.3, 0.8}}, {"breakBlockC3", {0.3, 0.8}},   {"breakBlockC3x2", {0.3, 0.8}},
    {"breakBlockC4", {0.3, 0.8}},   {"breakBlockC4x2", {0.3, 0.8}},
};

// Rendered once for the whole suite: the music takes a moment in a debug build.
const std::map<std::string, SampleBuffer, std::less<>>& Rendered() {
    static const auto clips = [] {
        std::map<std::string, SampleBuffer, std::less<>> out;
        const std::filesystem::path dir = std::filesystem::path(LB_BINARY_DIR) / "sound-out";
        std::filesystem::create_directories(dir);
        for (const auto& r : sound::SoundRecipes()) {
            SampleBuffer b = sound::RenderLevelled(r);
            test::WriteWav(dir / (std::string(r.name) + ".wav"), b);
            out.emplace(std::string(r.name), std::move(b));
        }
        return out;
    }();
    return clips;
}

float LoudDb(const SampleBuffer& b) {
    return dsp::GainToDb(dsp::LoudestRms(b, sound::kLoudnessWindowSeconds));
}

TEST(SoundClips, EveryClipIsFiniteUnderTheCeilingAndOfItsLength) {
    ASSERT_EQ(Rendered().size(), kLengths.size());
    for (const auto& [name, clip] : Rendered()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(),
                                [](float s) { return std::isfinite(s); }));
        EXPECT_LT(dsp::GainToDb(dsp::Peak(clip)), -3.0f);
        const auto range = kLengths.find(name);
        ASSERT_NE(range, kLengths.end()) << "no expected length for " << name;
        EXPECT_GE(clip.duration(), range->second.min);
        EXPECT_LE(clip.duration(), range->second.max);
    }
}

// The energy of `clip` at `hz` over its first `seconds` (Goertzel).
double EnergyAt(const SampleBuffer& clip, double hz, double seconds) {
    const size_t frames = std::min(clip.samples.size(), size_t(seconds * clip.sampleRate));
    const double w = 2 * 3.14159265358979 * hz / clip.sampleRate, k = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double s0 = clip.samples[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

TEST(SoundClips, ClearsEscalateAWholeTonePerComboStepAndLayerAFifthForMoreLines) {
    const double c6 = 1046.50;
    auto tone = [](double hz, int semitones) { return hz * std::pow(2.0, semitones / 12.0); };
    for (int step = 0; step <= 4; ++step) {
        SCOPED_TRACE(step);
        const std::string name = "breakBlock" + (step ? "C" + std::to_string(step) : std::string());
        const SampleBuffer& one = Rendered().at(name);
        const SampleBuffer& two = Rendered().at(name + "x2");
        // The first note sounds at C6 raised two semitones a step, not a semitone off it.
        const double root = tone(c6, 2 * step);
        EXPECT_GT(EnergyAt(one, root, 0.06), 10 * EnergyAt(one, tone(root, -1), 0.06));
        EXPECT_GT(EnergyAt(one, root, 0.06), 10 * EnergyAt(one, tone(root, 1), 0.06));
        // Two lines add the fifth above the root (G6 at step 0) that one line lacks.
        const double fifth = tone(root, 7);
        EXPECT_GT(EnergyAt(two, fifth, 0.07), 20 * EnergyAt(one, fifth, 0.07));
    }
}

TEST(SoundClips, EffectsStartAndEndAtRest) {
    for (const auto& [name, clip] : Rendered()) {
        if (name == "bgm1")
            continue;
        SCOPED_TRACE(name);
        EXPECT_LT(std::abs(clip.samples.front()), 1e-3f);
        EXPECT_LT(std::abs(clip.samples.back()), 1e-3f);
    }
}

TEST(SoundClips, EffectsSitAboutSixDecibelsUnderTheMusic) {
    const float music = LoudDb(Rendered().at("bgm1"));
    EXPECT_NEAR(music, sound::kMusicLoudDb, 0.5f);
    for (const auto& [name, clip] : Rendered()) {
        if (name == "bgm1")
            continue;
        SCOPED_TRACE(name);
        EXPECT_NEAR(LoudDb(clip), music - 6.0f, 1.5f);
    }
}

TEST(SoundClips, MusicLoopJoinsWithoutAClick) {
    const SampleBuffer& music = Rendered().at("bgm1");
    const auto& s = music.samples;
    // The step from the last sample to the first must look like any other step of the music:
    // no larger than the 99th percentile of its sample-to-sample differences.
    std::vector<float> steps(s.size() - 1);
    for (size_t i = 0; i + 1 < s.size(); ++i)
        steps[i] = std::abs(s[i + 1] - s[i]);
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
    const float p99 = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(s.front() - s.back()), p99);
    // And the loop is not faded to silence at its ends (that would be a hole, not a join).
    SampleBuffer head, tail;
    head.samples.assign(s.begin(), s.begin() + 4410);
    tail.samples.assign(s.end() - 4410, s.end());
    EXPECT_GT(dsp::GainToDb(dsp::Rms(head)), -40.0f);
    EXPECT_GT(dsp::GainToDb(dsp::Rms(tail)), -40.0f);
}

TEST(SoundClips, RenderingIsDeterministic) {
    const auto* recipe = sound::FindSoundRecipe("gameOverCheer");
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(sound::RenderLevelled(*recipe).samples, Rendered().at("gameOverCheer").samples);
    EXPECT_EQ(sound::FindSoundRecipe("nothing"), nullptr);
}

// A render told to stop, whenever that lands, gives either nothing or the whole clip, never a
// cut one; asked before it starts, it gives nothing.
TEST(SoundClips, AStoppedRenderGivesNothingOrTheWholeClip) {
    const auto* music = sound::FindSoundRecipe("bgm1");
    ASSERT_NE(music, nullptr);
    for (int afterMs : {0, 2, 10, 40}) {
        SCOPED_TRACE(afterMs);
        std::stop_source stop;
        std::thread asker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
            stop.request_stop();
        });
        const auto b = sound::RenderLevelled(*music, stop.get_token());
        asker.join();
        if (b)
            EXPECT_EQ(b->samples, Rendered().at("bgm1").samples);
    }
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_FALSE(sound::RenderLevelled(*music, stopped.get_token()));
    EXPECT_FALSE(sound::RenderLevelled(*sound::FindSoundRecipe("click"), stopped.get_token()));
}

TEST(SoundClips, BackgroundPreparationFillsTheSharedCache) {
    sound::PrepareSoundsInBackground();
    sound::PrepareSoundsInBackground();  // a second call does nothing
    const auto* music = sound::FindSoundRecipe("bgm1");
    const auto shared = sound::RenderedSound(*music);
    EXPECT_EQ(sound::RenderedSound(*music), shared);
    EXPECT_EQ(shared->samples, Rendered().at("bgm1").samples);
}

}  // namespace
}  // namespace lb
