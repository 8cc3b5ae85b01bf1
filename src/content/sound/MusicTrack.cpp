#include "content/sound/MusicTrack.h"

#include <algorithm>
#include <array>
#include <future>
#include <stop_token>
#include <vector>

#include "content/sound/dsp/Mixing.h"
#include "content/sound/dsp/Oscillators.h"
#include "content/sound/dsp/Reverb.h"
#include "content/sound/dsp/Voices.h"

namespace lb::sound {

using dsp::MidiToHz;
using dsp::SampleBuffer;

namespace {

constexpr double kBeat = 60.0 / kMusicBpm;
constexpr int kBeats = kMusicBars * 4;
// Long enough for the pad's release and the room to die away before it is folded back.
constexpr double kTailSeconds = 6.0;

struct Chord {
    std::array<int, 4> pad;   // the pad's voicing
    std::array<int, 4> arp;   // the arpeggio's tones, an octave up, all in the scale
    std::array<int, 2> bass;  // root, then the fifth below or above
};

// C - Am - F - G, two bars each; F and G are voiced without their non-pentatonic thirds
// where the lead plays, so every layer stays consonant with the scale.
constexpr Chord kChords[4] = {
    {{60, 64, 67, 74}, {72, 76, 79, 84}, {48, 43}},  // Cadd9
    {{57, 60, 64, 67}, {69, 72, 76, 81}, {45, 52}},  // Am7
    {{53, 57, 60, 64}, {69, 72, 76, 79}, {41, 48}},  // Fmaj7
    {{55, 62, 64, 69}, {67, 74, 76, 81}, {43, 50}},  // G6sus2
};

// The passes over the whole loop run a block at a time and give up between blocks once a
// stop is asked for; the voices check between notes. Each sample comes out as in one pass.
constexpr size_t kBlock = 4096;

// Calls pass(from, to) over [0, count) a block at a time; false when stopped before the end.
template <class Pass>
bool InBlocks(size_t count, const std::stop_token& stop, Pass&& pass) {
    for (size_t from = 0; from < count; from += kBlock) {
        if (stop.stop_requested())
            return false;
        pass(from, std::min(count, from + kBlock));
    }
    return true;
}

// Sets `b` to `count` silent samples, touching its memory a block at a time (the first touch
// of a fresh page costs more than the writing).
bool Clear(SampleBuffer& b, size_t count, const std::stop_token& stop) {
    b.samples.reserve(count);
    return InBlocks(count, stop, [&](size_t, size_t to) { b.samples.resize(to, 0.0f); });
}

const Chord& ChordAtBar(int bar) {
    return kChords[(bar / 2) % 4];
}

struct LeadNote {
    double beat;
    double beats;
    int midi;
};

// The tune: two eight-bar phrases, the second an answer a little higher.
constexpr LeadNote kTune[] = {
    // Phrase A
    {0, 1, 76},
    {1, 1, 79},
    {2, 1.5, 81},
    {3.5, 0.5, 79},
    {4, 2, 76},
    {6, 1, 74},
    {7, 1, 72},
    {8, 1, 72},
    {9, 1, 76},
    {10, 1.5, 79},
    {11.5, 0.5, 76},
    {12, 3, 69},
    {16, 1, 69},
    {17, 1, 72},
    {18, 1, 74},
    {19, 1, 76},
    {20, 1.5, 79},
    {21.5, 0.5, 76},
    {22, 2, 74},
    {24, 1, 74},
    {25, 1, 76},
    {26, 1, 79},
    {27, 1, 74},
    {28, 3, 74},
    // Phrase B
    {32, 1, 79},
    {33, 1, 81},
    {34, 1.5, 84},
    {35.5, 0.5, 81},
    {36, 2, 79},
    {38, 1, 76},
    {39, 1, 79},
    {40, 1, 81},
    {41, 1, 79},
    {42, 1.5, 76},
    {43.5, 0.5, 74},
    {44, 3, 76},
    {48, 1, 72},
    {49, 1, 74},
    {50, 1, 76},
    {51, 1, 79},
    {52, 2, 81},
    {54, 1, 79},
    {55, 1, 76},
    {56, 1.5, 74},
    {57.5, 0.5, 76},
    {58, 1, 74},
    {59, 1, 69},
    {60, 3, 74},
};

void RenderPad(SampleBuffer& out, const std::stop_token& stop) {
    const float held = float(2 * 4 * kBeat) - 0.2f;
    for (int bar = 0; bar < kMusicBars; bar += 2)
        for (int n : ChordAtBar(bar).pad) {
            if (stop.stop_requested())
                return;
            dsp::AddPad(out, bar * 4 * kBeat, MidiToHz(n), 0.1f, {1.2f, held, 0.8f, 7.0f});
        }
    dsp::SoftLowpass lowpass(900, out.sampleRate);
    InBlocks(out.size(), stop, [&](size_t from, size_t to) {
        lowpass.ProcessInPlace(out.samples.data() + from, to - from);
    });
}

void RenderBass(SampleBuffer& out, const std::stop_token& stop) {
    const dsp::StrikeTone round{{{1.0, 1.0f, 0.9f}, {2.0, 0.22f, 0.4f}, {3.0, 0.05f, 0.2f}},
                                0.02f,
                                float(2 * kBeat) - 0.05f};
    for (int bar = 0; bar < kMusicBars && !stop.stop_requested(); ++bar)
        for (int half = 0; half < 2; ++half)
            dsp::AddStrike(out, (bar * 4 + half * 2) * kBeat,
                           MidiToHz(ChordAtBar(bar).bass[size_t(half)]), half ? 0.26f : 0.32f,
                           round);
}

void RenderLead(SampleBuffer& out, const std::stop_token& stop) {
    for (const LeadNote& n : kTune) {
        if (stop.stop_requested())
            return;
        const float length = float(n.beats * kBeat) + 0.6f;
        dsp::AddStrike(
            out, n.beat * kBeat, MidiToHz(n.midi), 0.3f,
            {{{1.0, 1.0f, 0.55f}, {2.0, 0.28f, 0.25f}, {3.0, 0.09f, 0.12f}, {4.0, 0.04f, 0.08f}},
             0.006f,
             length});
    }
}

void RenderArpeggio(SampleBuffer& out, const std::stop_token& stop) {
    constexpr int kPattern[8] = {0, 2, 1, 3, 0, 2, 1, 2};
    const dsp::StrikeTone pluck{{{1.0, 1.0f, 0.16f}, {2.0, 0.2f, 0.07f}}, 0.003f, 0.45f};
    for (int bar = kMusicBars / 2; bar < kMusicBars && !stop.stop_requested(); ++bar) {
        const Chord& c = ChordAtBar(bar);
        for (int e = 0; e < 8; ++e)
            dsp::AddStrike(out, (bar * 4 + e * 0.5) * kBeat, MidiToHz(c.arp[size_t(kPattern[e])]),
                           e % 2 ? 0.07f : 0.09f, pluck);
    }
}

void RenderShaker(SampleBuffer& out, const std::stop_token& stop) {
    for (int bar = kMusicBars / 2; bar < kMusicBars && !stop.stop_requested(); ++bar)
        for (int beat = 0; beat < 4; ++beat)
            dsp::AddNoise(out, (bar * 4 + beat + 0.5) * kBeat, 0.05f,
                          {6500, 0.8, 0.004f, 0.03f, 0.12f, 0x5eed40u + uint32_t(bar * 4 + beat)});
}

}  // namespace

SampleBuffer RenderBgm1(std::stop_token stop) {
    const size_t loop = dsp::SamplesFor(kBeats * kBeat);
    const size_t total = loop + dsp::SamplesFor(kTailSeconds);
    SampleBuffer pad, bass, lead, perc;
    // The layers are independent: the pad and the lead render on their own threads while
    // this one does the rest. Each layer's result is the same whatever the timing.
    auto padDone = std::async(std::launch::async, [&pad, total, stop] {
        if (Clear(pad, total, stop))
            RenderPad(pad, stop);
    });
    auto leadDone = std::async(std::launch::async, [&lead, total, stop] {
        if (!Clear(lead, total, stop))
            return;
        RenderLead(lead, stop);
        RenderArpeggio(lead, stop);
        dsp::FeedbackDelay echo(0.75 * kBeat, 0.3f);  // a dotted-eighth echo on the lead
        InBlocks(lead.size(), stop, [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                lead.samples[i] += 0.22f * echo.Process(lead.samples[i]);
        });
    });
    if (Clear(bass, total, stop) && Clear(perc, total, stop)) {
        RenderBass(bass, stop);
        RenderShaker(perc, stop);
    }
    padDone.get();
    leadDone.get();
    if (stop.stop_requested())
        return {};
    // Nothing rings longer than the tail; cut any rounding overhang so the buses line up.
    for (SampleBuffer* b : {&pad, &bass, &lead, &perc})
        b->samples.resize(total, 0.0f);

    SampleBuffer mix;
    mix.samples.reserve(total);
    // The room hears the lead and half the pad; its reply sits under the dry mix.
    std::vector<float> room;
    room.reserve(total);
    dsp::SoftReverb reverb(0.84f, 0.35f);
    const bool whole = InBlocks(total, stop, [&](size_t from, size_t to) {
        room.resize(to);
        mix.samples.resize(to);
        for (size_t i = from; i < to; ++i)
            room[i] = lead.samples[i] + 0.5f * pad.samples[i];
        reverb.ProcessBlock(room.data() + from, room.data() + from, to - from);
        for (size_t i = from; i < to; ++i)
            mix.samples[i] = pad.samples[i] + bass.samples[i] + lead.samples[i] + perc.samples[i] +
                             0.28f * room[i];
    });
    if (!whole)
        return {};
    // Everything is linear and time-invariant, so folding the tail onto the start gives
    // exactly what a second pass of the loop would hear: a seamless join.
    dsp::FoldLoopTail(mix, loop);
    return mix;
}

}  // namespace lb::sound
