/*
 * Simulates a room with circular delay lines: each slot is read before it is overwritten, so a
 * line's length is its delay. SoftReverb averages four damped feedback loops and sends the result
 * through two more lines in series. Process and ProcessBlock advance the same state, so calls to
 * them can be mixed, but their arithmetic must be changed together. The processors return the wet
 * signal alone, and ApplyReverb adds it to the dry one.
 */
#include "content/sound/dsp/Reverb.h"

#include <algorithm>

namespace lb::dsp {

namespace {
// Mutually prime delays (in samples at 44.1 kHz), the classic spread of a small room.
constexpr int kCombDelays[4] = {1116, 1277, 1422, 1557};
constexpr int kAllPassDelays[2] = {556, 341};

// Rounds to the nearest sample so the delay times hold at other rates: 1116 at 48000 Hz gives
// 1214.7, hence 1215.
size_t Scaled(int samples44k, int sampleRate) {
    return size_t(double(samples44k) * sampleRate / 44100.0 + 0.5);
}
}  // namespace

SoftReverb::SoftReverb(float decay, float damping, int sampleRate)
    : m_feedback(decay), m_damping(damping) {
    for (int i = 0; i < 4; ++i)
        m_combs[i].line.assign(Scaled(kCombDelays[i], sampleRate), 0.0f);
    for (int i = 0; i < 2; ++i)
        m_allPasses[i].line.assign(Scaled(kAllPassDelays[i], sampleRate), 0.0f);
}

float SoftReverb::Process(float x) {
    float sum = 0;
    for (Comb& c : m_combs) {
        const float out = c.line[c.pos];
        // A one-pole low-pass inside the loop. Its two weights sum to 1, so damping dulls the
        // highs while m_feedback alone sets the loop gain of the lowest frequencies.
        c.store = out * (1 - m_damping) + c.store * m_damping;
        c.line[c.pos] = x + c.store * m_feedback;
        if (++c.pos == c.line.size())
            c.pos = 0;
        sum += out;
    }
    float y = sum * 0.25f;
    for (AllPass& a : m_allPasses) {
        const float buffered = a.line[a.pos];
        const float out = buffered - 0.5f * y;
        // Needs the stage's input, so it must come before y is replaced by the output that feeds
        // the next stage.
        a.line[a.pos] = y + 0.5f * buffered;
        if (++a.pos == a.line.size())
            a.pos = 0;
        y = out;
    }
    return y;
}

void SoftReverb::ProcessBlock(const float* in, float* out, size_t count) {
    const float keep = m_damping, take = 1 - m_damping, fb = m_feedback;
    while (count > 0) {
        // The longest run in which no delay line wraps; inside it every line is a plain array.
        size_t run = count;
        // Each pos stays below its line's size, so a run is at least 1 and the outer loop ends. In
        // a fresh room at 44.1 kHz, 1000 samples begin with runs of 341 and 215.
        for (const Comb& c : m_combs)
            run = std::min(run, c.line.size() - c.pos);
        for (const AllPass& a : m_allPasses)
            run = std::min(run, a.line.size() - a.pos);
        // The six lines are separate vectors, so these pointers never overlap. The in and out
        // pointers lack the qualifier because they may be the same buffer.
        float* __restrict c0 = m_combs[0].line.data() + m_combs[0].pos;
        float* __restrict c1 = m_combs[1].line.data() + m_combs[1].pos;
        float* __restrict c2 = m_combs[2].line.data() + m_combs[2].pos;
        float* __restrict c3 = m_combs[3].line.data() + m_combs[3].pos;
        float* __restrict a0 = m_allPasses[0].line.data() + m_allPasses[0].pos;
        float* __restrict a1 = m_allPasses[1].line.data() + m_allPasses[1].pos;
        float s0 = m_combs[0].store, s1 = m_combs[1].store;
        float s2 = m_combs[2].store, s3 = m_combs[3].store;
        for (size_t k = 0; k < run; ++k) {
            const float x = in[k];
            const float o0 = c0[k], o1 = c1[k], o2 = c2[k], o3 = c3[k];
            s0 = o0 * take + s0 * keep;
            s1 = o1 * take + s1 * keep;
            s2 = o2 * take + s2 * keep;
            s3 = o3 * take + s3 * keep;
            c0[k] = x + s0 * fb;
            c1[k] = x + s1 * fb;
            c2[k] = x + s2 * fb;
            c3[k] = x + s3 * fb;
            float y = (o0 + o1 + o2 + o3) * 0.25f;
            const float b0 = a0[k];
            a0[k] = y + 0.5f * b0;
            y = b0 - 0.5f * y;
            const float b1 = a1[k];
            a1[k] = y + 0.5f * b1;
            out[k] = b1 - 0.5f * y;
        }
        m_combs[0].store = s0;
        m_combs[1].store = s1;
        m_combs[2].store = s2;
        m_combs[3].store = s3;
        for (Comb& c : m_combs)
            c.pos = (c.pos + run) % c.line.size();
        for (AllPass& a : m_allPasses)
            a.pos = (a.pos + run) % a.line.size();
        in += run;
        out += run;
        count -= run;
    }
}

// The added slot keeps the line from being empty at 0 seconds, when Process still reads m_line[0].
FeedbackDelay::FeedbackDelay(double seconds, float feedback, int sampleRate)
    : m_line(size_t(seconds * sampleRate + 0.5) + 1, 0.0f), m_feedback(feedback) {}

float FeedbackDelay::Process(float x) {
    const float out = m_line[m_pos];
    m_tone += 0.35f * (out - m_tone);  // each repeat a little darker
    m_line[m_pos] = x + m_tone * m_feedback;
    if (++m_pos == m_line.size())
        m_pos = 0;
    return out;
}

void ApplyReverb(SampleBuffer& buffer, float wet, float decay, float damping) {
    SoftReverb room(decay, damping, buffer.sampleRate);
    // The buffer is not grown here, so any tail past its last sample is lost.
    for (float& s : buffer.samples)
        s += wet * room.Process(s);
}

}  // namespace lb::dsp
