/*
 * Measures and reshapes whole buffers in place, keeping no state between calls. Loudness levelling
 * chains the helpers: LoudestRms finds the loudest window, Scale moves it to the target, and Peak
 * decides whether NormalizePeak must pull the clip back down. Silence leaves the level steps
 * early, before its zero level could become a divisor.
 */
#include "content/sound/dsp/Mixing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lb::dsp {

float DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

float GainToDb(float gain) {
    return gain <= 1e-10f ? -200.0f : 20.0f * std::log10(gain);
}

void MixInto(SampleBuffer& target, const SampleBuffer& source, size_t offset, float gain) {
    const size_t end = offset + source.samples.size();
    if (target.samples.size() < end)
        target.samples.resize(end, 0.0f);
    // Taken after the resize, which may move the storage.
    float* dst = target.samples.data() + offset;
    for (size_t i = 0; i < source.samples.size(); ++i)
        dst[i] += gain * source.samples[i];
}

float Peak(const SampleBuffer& buffer) {
    float peak = 0;
    for (float s : buffer.samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

float Rms(const SampleBuffer& buffer) {
    if (buffer.samples.empty())
        return 0;
    double sum = 0;
    for (float s : buffer.samples)
        sum += double(s) * s;
    return float(std::sqrt(sum / double(buffer.samples.size())));
}

float LoudestRms(const SampleBuffer& buffer, double windowSeconds) {
    const size_t n = buffer.samples.size();
    const size_t window = size_t(windowSeconds * buffer.sampleRate);
    if (window == 0 || n <= window)
        return Rms(buffer);
    // Prefix sums of squares make every window O(1).
    std::vector<double> prefix(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i)
        prefix[i + 1] = prefix[i] + double(buffer.samples[i]) * buffer.samples[i];
    // A window of 8 moves by 2, so 12 samples give starts 0, 2 and 4. The minimum of 1 keeps
    // windows under 4 samples advancing.
    const size_t hop = std::max<size_t>(1, window / 4);
    double best = 0;
    for (size_t start = 0; start + window <= n; start += hop)
        best = std::max(best, prefix[start + window] - prefix[start]);
    return float(std::sqrt(best / double(window)));
}

namespace {
void Scale(SampleBuffer& buffer, float gain) {
    for (float& s : buffer.samples)
        s *= gain;
}
}  // namespace

void NormalizePeak(SampleBuffer& buffer, float peakDb) {
    const float peak = Peak(buffer);
    if (peak > 0)
        Scale(buffer, DbToGain(peakDb) / peak);
}

void NormalizeLoudness(SampleBuffer& buffer, double windowSeconds, float rmsDb,
                       float peakCeilingDb) {
    const float rms = LoudestRms(buffer, windowSeconds);
    if (rms <= 0)
        return;
    Scale(buffer, DbToGain(rmsDb) / rms);
    // The ceiling wins over loudness: a clip set to -22 dB RMS that then peaks at -1 dB is lowered
    // by 3 dB under a -4 dB ceiling, ending at -25 dB RMS.
    if (Peak(buffer) > DbToGain(peakCeilingDb))
        NormalizePeak(buffer, peakCeilingDb);
}

void FadeEdges(SampleBuffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    const size_t n = buffer.samples.size();
    const size_t in = std::min(n, size_t(fadeInSeconds * buffer.sampleRate));
    const size_t out = std::min(n, size_t(fadeOutSeconds * buffer.sampleRate));
    // The first sample gets gain 0. On a clip short enough for the fades to overlap, both gains
    // multiply.
    for (size_t i = 0; i < in; ++i)
        buffer.samples[i] *= float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / in));
    for (size_t i = 0; i < out; ++i)
        buffer.samples[n - 1 - i] *=
            float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / out));
}

void RemoveDc(SampleBuffer& buffer) {
    if (buffer.samples.empty())
        return;
    double sum = 0;
    for (float s : buffer.samples)
        sum += s;
    const float mean = float(sum / double(buffer.samples.size()));
    for (float& s : buffer.samples)
        s -= mean;
}

void FoldLoopTail(SampleBuffer& buffer, size_t loopSamples) {
    if (loopSamples == 0)
        return;
    // Reads stay at or past the loop end and writes before it, so nothing is folded twice: with a
    // loop of 4, samples 4 and 8 both land on 0. A buffer shorter than the loop is only padded
    // with silence.
    for (size_t i = loopSamples; i < buffer.samples.size(); ++i)
        buffer.samples[i % loopSamples] += buffer.samples[i];
    buffer.samples.resize(loopSamples, 0.0f);
}

}  // namespace lb::dsp
