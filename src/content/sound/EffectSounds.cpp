#include "content/sound/EffectSounds.h"

#include "content/sound/dsp/Filters.h"
#include "content/sound/dsp/Mixing.h"
#include "content/sound/dsp/Noise.h"
#include "content/sound/dsp/Oscillators.h"
#include "content/sound/dsp/Reverb.h"
#include "content/sound/dsp/Voices.h"

namespace lb::sound {

using dsp::AddNoise;
using dsp::AddPad;
using dsp::AddStrike;
using dsp::AddSweep;
using dsp::MidiToHz;
using dsp::SampleBuffer;

namespace {

// A clean bell: near-harmonic partials, the upper ones dying first.
dsp::StrikeTone Bell(float decay, float length) {
    return {{{1.0, 1.0f, decay},
             {2.0, 0.32f, decay * 0.5f},
             {3.0, 0.12f, decay * 0.28f},
             {4.17, 0.06f, decay * 0.18f}},
            0.002f,
            length};
}

// A rounder, hollow tone (odd partials) for the gentle "no" sounds.
dsp::StrikeTone Mellow(float decay, float length) {
    return {{{1.0, 1.0f, decay}, {2.0, 0.12f, decay * 0.5f}, {3.0, 0.1f, decay * 0.4f}},
            0.006f,
            length};
}

// Rounds off the top so that nothing is edgy, then clears DC and the last few milliseconds.
void Finish(SampleBuffer& b, double lowpassHz, double fadeOut) {
    dsp::Biquad smooth = dsp::Biquad::Lowpass(lowpassHz, 0.707, b.sampleRate);
    smooth.ProcessInPlace(b);
    dsp::RemoveDc(b);
    dsp::FadeEdges(b, 0.0005, fadeOut);
}

// Cuts or pads to an exact length.
void Fit(SampleBuffer& b, double seconds) {
    b.samples.resize(dsp::SamplesFor(seconds), 0.0f);
}

}  // namespace

SampleBuffer RenderPickBlock() {
    SampleBuffer b;
    AddSweep(b, 0, 1.0f, {650, 1050, 0.012f, 0.0015f, 0.012f, 0.045f});
    AddStrike(b, 0, 2100, 0.22f, {{{1.0, 1.0f, 0.004f}}, 0.001f, 0.03f});
    Fit(b, 0.045);
    Finish(b, 6000, 0.01);
    return b;
}

SampleBuffer RenderBlockFix() {
    SampleBuffer b;
    // The body: a low mode whose pitch drops as the strike settles.
    AddSweep(b, 0, 1.0f, {330, 205, 0.008f, 0.001f, 0.026f, 0.09f});
    // Wood's upper modes are inharmonic and short.
    AddStrike(b, 0, 205, 0.34f, {{{2.32, 1.0f, 0.012f}, {4.1, 0.45f, 0.006f}}, 0.001f, 0.06f});
    // The contact: a brief breath of band-passed noise.
    AddNoise(b, 0, 0.5f, {1800, 0.9, 0.0005f, 0.004f, 0.02f, 0x5eed01u});
    Fit(b, 0.09);
    Finish(b, 5000, 0.015);
    return b;
}

SampleBuffer RenderBreakChime(int steps, bool layered) {
    SampleBuffer b;
    // C6 E6 G6, bright and resolved, raised a whole tone per combo step.
    const int up = 2 * steps;
    const int notes[3] = {84 + up, 88 + up, 91 + up};
    for (int i = 0; i < 3; ++i) {
        const double at = 0.07 * i;
        AddStrike(b, at, MidiToHz(notes[i]), 0.8f - 0.1f * float(i), Bell(0.16f, 0.4f));
        AddNoise(b, at, 0.12f, {7500, 2.0, 0.001f, 0.02f, 0.06f, 0x5eed10u + uint32_t(i)});
        // More lines at once: a second chime a fifth above, a breath later and softer.
        if (layered)
            AddStrike(b, at + 0.035, MidiToHz(notes[i] + 7), 0.5f - 0.06f * float(i),
                      Bell(0.14f, 0.35f));
    }
    Fit(b, 0.62);
    dsp::ApplyReverb(b, 0.22f, 0.78f, 0.3f);
    Finish(b, 11000, 0.08);
    return b;
}

SampleBuffer RenderBreakBlock() {
    return RenderBreakChime(0, false);
}

SampleBuffer RenderClick() {
    SampleBuffer b;
    AddStrike(b, 0, 1700, 1.0f, {{{1.0, 1.0f, 0.005f}, {2.1, 0.25f, 0.003f}}, 0.0008f, 0.024f});
    AddNoise(b, 0, 0.3f, {3500, 1.0, 0.0003f, 0.0015f, 0.01f, 0x5eed02u});
    Fit(b, 0.024);
    Finish(b, 7000, 0.006);
    return b;
}

SampleBuffer RenderClickCancel() {
    SampleBuffer b;
    AddStrike(b, 0, MidiToHz(79), 0.9f, Mellow(0.07f, 0.12f));     // G5
    AddStrike(b, 0.09, MidiToHz(74), 0.8f, Mellow(0.09f, 0.16f));  // D5
    Fit(b, 0.26);
    Finish(b, 5000, 0.04);
    return b;
}

SampleBuffer RenderStartGame() {
    SampleBuffer b;
    const int notes[5] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    for (int i = 0; i < 5; ++i) {
        const bool last = i == 4;
        AddStrike(b, 0.065 * i, MidiToHz(notes[i]), 0.75f,
                  Bell(last ? 0.28f : 0.14f, last ? 0.55f : 0.3f));
    }
    Fit(b, 0.86);
    dsp::ApplyReverb(b, 0.2f, 0.8f, 0.3f);
    Finish(b, 10000, 0.12);
    return b;
}

SampleBuffer RenderGameOverCheer() {
    SampleBuffer b;
    // The chord, lightly strummed upwards: G4 C5 E5 G5 C6.
    const int chord[5] = {67, 72, 76, 79, 84};
    for (int i = 0; i < 5; ++i)
        AddStrike(b, 0.012 * i, MidiToHz(chord[i]), 0.45f,
                  {{{1.0, 1.0f, 0.6f}, {2.0, 0.3f, 0.3f}, {3.0, 0.12f, 0.15f}, {4.0, 0.05f, 0.1f}},
                   0.008f,
                   1.5f});
    // A warm swell under it so the chord blooms rather than only decays.
    SampleBuffer pad;
    for (int n : {60, 67, 76})
        AddPad(pad, 0, MidiToHz(n), 0.18f, {0.25f, 0.7f, 0.2f, 6.0f});
    dsp::LowpassInPlace(pad, 2000);
    dsp::MixInto(b, pad, 0);
    // Sparkles: high pentatonic pings scattered over the first second, from a fixed seed.
    dsp::WhiteNoise pick(0x5eed20u);
    const int sparkle[5] = {96, 98, 100, 103, 105};  // C7 D7 E7 G7 A7
    for (int i = 0; i < 14; ++i) {
        const double at = 0.06 + 1.0 * pick.Uniform();
        const int note = sparkle[int(pick.Uniform() * 5) % 5];
        AddStrike(b, at, MidiToHz(note), 0.08f + 0.1f * pick.Uniform(),
                  {{{1.0, 1.0f, 0.07f}, {2.0, 0.2f, 0.03f}}, 0.001f, 0.3f});
    }
    Fit(b, 1.5);
    dsp::ApplyReverb(b, 0.3f, 0.82f, 0.35f);
    Finish(b, 11000, 0.35);
    return b;
}

SampleBuffer RenderImpact() {
    SampleBuffer b;
    AddSweep(b, 0, 1.0f, {110, 45, 0.06f, 0.004f, 0.22f, 0.6f});
    // An octave-up partner so that small speakers still carry the boom.
    AddSweep(b, 0, 0.3f, {220, 90, 0.05f, 0.004f, 0.12f, 0.4f});
    AddNoise(b, 0, 0.35f, {160, 0.7, 0.003f, 0.05f, 0.25f, 0x5eed30u});
    Fit(b, 0.6);
    Finish(b, 900, 0.15);
    return b;
}

SampleBuffer RenderNoPlace() {
    SampleBuffer b;
    AddStrike(b, 0, MidiToHz(76), 0.85f, Mellow(0.12f, 0.18f));    // E5
    AddStrike(b, 0.15, MidiToHz(73), 0.85f, Mellow(0.16f, 0.3f));  // C#5: a minor third down
    Fit(b, 0.45);
    dsp::ApplyReverb(b, 0.15f, 0.75f, 0.4f);
    Finish(b, 3500, 0.08);
    return b;
}

SampleBuffer RenderPopup() {
    SampleBuffer b;
    AddSweep(b, 0, 1.0f, {480, 880, 0.015f, 0.002f, 0.025f, 0.08f});
    Fit(b, 0.08);
    Finish(b, 5000, 0.02);
    return b;
}

SampleBuffer RenderHint() {
    SampleBuffer b;
    AddStrike(b, 0, MidiToHz(79), 0.45f, Bell(0.22f, 0.5f));    // G5
    AddStrike(b, 0.09, MidiToHz(86), 0.4f, Bell(0.26f, 0.5f));  // D6
    AddNoise(b, 0.02, 0.05f, {9000, 2.0, 0.02f, 0.05f, 0.2f, 0x5eed51u});
    Fit(b, 0.62);
    dsp::ApplyReverb(b, 0.25f, 0.8f, 0.3f);
    Finish(b, 9000, 0.12);
    return b;
}

SampleBuffer RenderStar() {
    SampleBuffer b;
    AddStrike(b, 0, MidiToHz(88), 0.42f, Bell(0.2f, 0.45f));    // E6
    AddStrike(b, 0.05, MidiToHz(95), 0.3f, Bell(0.18f, 0.4f));  // B6
    AddNoise(b, 0.01, 0.06f, {11000, 2.0, 0.02f, 0.06f, 0.18f, 0x57a25u});
    Fit(b, 0.5);
    dsp::ApplyReverb(b, 0.25f, 0.8f, 0.3f);
    Finish(b, 11000, 0.1);
    return b;
}

SampleBuffer RenderIntro() {
    SampleBuffer b;
    // Cadd9 swelling in: C4 E4 G4 D5.
    SampleBuffer pad;
    for (int n : {60, 64, 67, 74})
        AddPad(pad, 0, MidiToHz(n), 0.22f, {0.5f, 0.9f, 0.25f, 7.0f});
    dsp::LowpassInPlace(pad, 1800);
    dsp::MixInto(b, pad, 0);
    const int rise[4] = {72, 79, 84, 88};  // C5 G5 C6 E6
    for (int i = 0; i < 4; ++i)
        AddStrike(b, 0.25 + 0.15 * i, MidiToHz(rise[i]), 0.5f, Bell(0.45f, 1.5f));
    Fit(b, 2.2);
    dsp::ApplyReverb(b, 0.3f, 0.84f, 0.35f);
    Finish(b, 10000, 0.4);
    return b;
}

}  // namespace lb::sound
