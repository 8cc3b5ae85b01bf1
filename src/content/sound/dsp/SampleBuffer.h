#pragma once
// SampleBuffer: a mono block of float samples at a fixed rate, the unit every DSP step works on.

#include <cstddef>
#include <vector>

namespace lb::dsp {

/// The rate every synthesised clip is rendered at.
inline constexpr int kSampleRate = 44100;

/// Mono float samples in [-1, 1] at `sampleRate`.
struct SampleBuffer {
    int sampleRate = kSampleRate;
    std::vector<float> samples;

    /// Length in seconds.
    double duration() const { return double(samples.size()) / sampleRate; }
    /// Number of samples.
    size_t size() const { return samples.size(); }
};

/// A silent buffer of `seconds` at the default rate.
inline SampleBuffer Silence(double seconds) {
    SampleBuffer b;
    b.samples.assign(size_t(seconds * b.sampleRate + 0.5), 0.0f);
    return b;
}

/// Samples in `seconds` at the default rate, rounded to the nearest sample.
inline size_t SamplesFor(double seconds) {
    return size_t(seconds * kSampleRate + 0.5);
}

}  // namespace lb::dsp
