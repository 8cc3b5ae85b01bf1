#include "content/sound/dsp/Voices.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sound/dsp/Filters.h"
#include "content/sound/dsp/Noise.h"
#include "content/sound/dsp/Oscillators.h"

namespace lb::dsp {

namespace {
constexpr float kEndFade = 0.005f;

// A window of `length` seconds starting at `start`, grown into `out`.
float* Span(SampleBuffer& out, double start, double length, size_t& count) {
    const size_t first = size_t(std::max(0.0, start) * out.sampleRate + 0.5);
    count = size_t(length * out.sampleRate + 0.5);
    if (out.samples.size() < first + count)
        out.samples.resize(first + count, 0.0f);
    return out.samples.data() + first;
}

// Linear attack, then a hold at 1; a short fade to zero at the very end.
float Edges(size_t i, size_t count, size_t attack, size_t fade) {
    float g = 1;
    if (i < attack)
        g = float(i) / float(attack);
    if (i + fade >= count)
        g *= float(count - i) / float(fade);
    return g;
}

// Where a voice writes in `out` and how its edges are shaped.
struct Window {
    float* dst;
    size_t count, attack, fade;
    float Edge(size_t i) const { return Edges(i, count, attack, fade); }
};

// The window of a voice of `length` seconds at `start`, rising over `attack` seconds.
Window Open(SampleBuffer& out, double start, double length, float attack) {
    Window w{};
    w.dst = Span(out, start, length, w.count);
    w.attack = std::max<size_t>(1, size_t(attack * out.sampleRate));
    w.fade = std::max<size_t>(1, size_t(kEndFade * out.sampleRate));
    return w;
}

// The factor that shrinks a level by e once per `seconds`, applied each sample.
float DecayStep(float seconds, int sampleRate) {
    return std::exp(-1.0f / (seconds * float(sampleRate)));
}
}  // namespace

void AddStrike(SampleBuffer& out, double start, double hz, float gain, const StrikeTone& tone) {
    const Window w = Open(out, start, tone.length, tone.attack);
    std::vector<float> shape(w.count);
    for (size_t i = 0; i < w.count; ++i)
        shape[i] = w.Edge(i);
    for (const Partial& p : tone.partials) {
        const double f = hz * p.ratio;
        if (f >= 0.45 * out.sampleRate)
            continue;  // above the band: would alias
        SineOsc osc(f, out.sampleRate);
        const float step = DecayStep(p.decay, out.sampleRate);
        float env = gain * p.amplitude;
        // Past seven time constants (-60 dB) a partial adds nothing audible.
        const size_t audible = std::min(w.count, size_t(7.0f * p.decay * float(out.sampleRate)));
        for (size_t i = 0; i < audible; ++i) {
            w.dst[i] += env * shape[i] * osc.Next();
            env *= step;
        }
    }
}

void AddSweep(SampleBuffer& out, double start, float gain, const Sweep& s) {
    const Window w = Open(out, start, s.length, s.attack);
    const float ampStep = DecayStep(s.decay, out.sampleRate);
    const double glideStep = std::exp(-1.0 / (double(s.glide) * out.sampleRate));
    double offset = s.fromHz - s.toHz;  // decays towards 0
    SineOsc osc(s.fromHz, out.sampleRate);
    float env = gain;
    for (size_t i = 0; i < w.count; ++i) {
        w.dst[i] += env * w.Edge(i) * osc.Next();
        offset *= glideStep;
        osc.SetFrequency(s.toHz + offset, out.sampleRate);
        env *= ampStep;
    }
}

void AddNoise(SampleBuffer& out, double start, float gain, const NoiseBurst& b) {
    const Window w = Open(out, start, b.length, b.attack);
    const float step = DecayStep(b.decay, out.sampleRate);
    WhiteNoise noise(b.seed);
    Biquad band = Biquad::Bandpass(b.centreHz, b.q, out.sampleRate);
    float env = gain;
    for (size_t i = 0; i < w.count; ++i) {
        w.dst[i] += env * w.Edge(i) * band.Process(noise.Next());
        env *= step;
    }
}

void AddPad(SampleBuffer& out, double start, double hz, float gain, const PadNote& n) {
    const double length = double(n.held) + 4.5 * n.release;
    size_t count = 0;
    float* dst = Span(out, start, length, count);
    const double spread = std::pow(2.0, n.detuneCents / 1200.0);
    // The two voices start apart so that they do not cancel at the onset.
    TriangleOsc a(hz * spread, out.sampleRate), b(hz / spread, out.sampleRate, 0.37);
    const size_t attack = std::min(count, std::max<size_t>(1, size_t(n.attack * out.sampleRate)));
    const size_t held = std::clamp(size_t(n.held * out.sampleRate), attack, count);
    const size_t fade = std::min(count, std::max<size_t>(1, size_t(kEndFade * out.sampleRate)));
    const float half = 0.5f * gain;
    size_t i = 0;
    for (; i < attack; ++i) {
        // A smooth swell: no corner at the start or at full level.
        const float x = float(i) / float(attack);
        dst[i] += half * x * x * (3.0f - 2.0f * x) * (a.Next() + b.Next());
    }
    for (; i < held; ++i)
        dst[i] += half * (a.Next() + b.Next());
    const float releaseStep = DecayStep(n.release, out.sampleRate);
    float level = half;
    for (; i < count; ++i) {
        level *= releaseStep;
        const float end = i + fade >= count ? float(count - i) / float(fade) : 1.0f;
        dst[i] += level * end * (a.Next() + b.Next());
    }
}

void LowpassInPlace(SampleBuffer& buffer, double cutoffHz) {
    SoftLowpass(cutoffHz, buffer.sampleRate).ProcessInPlace(buffer.samples.data(), buffer.size());
}

}  // namespace lb::dsp
