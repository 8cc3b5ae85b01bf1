#include "content/sound/dsp/Reverb.h"

namespace lb::dsp {

namespace {
// Mutually prime delays (in samples at 44.1 kHz), the classic spread of a small room.
constexpr int kCombDelays[4] = {1116, 1277, 1422, 1557};
constexpr int kAllPassDelays[2] = {556, 341};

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
        a.line[a.pos] = y + 0.5f * buffered;
        if (++a.pos == a.line.size())
            a.pos = 0;
        y = out;
    }
    return y;
}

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
    for (float& s : buffer.samples)
        s += wet * room.Process(s);
}

}  // namespace lb::dsp
