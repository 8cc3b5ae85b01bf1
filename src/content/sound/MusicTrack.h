#pragma once
// The background music: a calm, seamless pentatonic loop.

#include <stop_token>

#include "content/sound/dsp/SampleBuffer.h"

namespace lb::sound {

/// Tempo of the loop in beats per minute.
inline constexpr double kMusicBpm = 90;
/// Length of the loop in bars of four beats (16 bars at 90 bpm: about 42.7 s).
inline constexpr int kMusicBars = 16;

/// Renders the loop "bgm1": C major pentatonic over C - Am - F - G, a soft pad, a round
/// bass, a bell lead with an echo and, in the second half, a gentle arpeggio and shaker.
/// Its last sample runs straight into its first. Once `stop` is asked for it gives up within a
/// few thousand samples and returns an unfinished buffer, which the caller drops.
dsp::SampleBuffer RenderBgm1(std::stop_token stop = {});

}  // namespace lb::sound
