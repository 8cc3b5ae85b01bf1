#pragma once
// Reverb: a small Schroeder room (damped combs into all-passes) and a feedback echo.

#include <vector>

#include "content/sound/dsp/SampleBuffer.h"

namespace lb::dsp {

/// A soft, dark room: four damped feedback combs in parallel, then two all-passes.
class SoftReverb {
public:
    /// `decay` is the comb feedback (0.7 short to 0.88 long), `damping` in [0, 1) darkens
    /// the tail.
    SoftReverb(float decay, float damping, int sampleRate = kSampleRate);
    /// The wet output for one input sample.
    float Process(float x);
    /// The wet output for `count` input samples (`in` and `out` may be the same); the same
    /// result as Process sample by sample, several times faster.
    void ProcessBlock(const float* in, float* out, size_t count);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        size_t pos = 0;
    };
    Comb m_combs[4];
    AllPass m_allPasses[2];
    float m_feedback;
    float m_damping;
};

/// A feedback echo: the wet output repeats the input every `seconds`, each repeat `feedback`
/// times quieter and low-passed a little.
class FeedbackDelay {
public:
    FeedbackDelay(double seconds, float feedback, int sampleRate = kSampleRate);
    /// The wet output for one input sample.
    float Process(float x);

private:
    std::vector<float> m_line;
    size_t m_pos = 0;
    float m_feedback;
    float m_tone = 0;
};

/// Adds `wet` times the room's response to the buffer's own signal, in place; the buffer
/// must already carry room for the tail.
void ApplyReverb(SampleBuffer& buffer, float wet, float decay, float damping);

}  // namespace lb::dsp
