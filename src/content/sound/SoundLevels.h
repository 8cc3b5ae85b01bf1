#pragma once
// The level plan of the synthesised sounds: every clip is set by the RMS of its loudest part.

namespace lb::sound {

/// The window over which "the loudest part" of a clip is measured (about the ear's
/// integration time); shorter clips are measured whole.
inline constexpr double kLoudnessWindowSeconds = 0.3;
/// The music's loudest part, in dBFS RMS.
inline constexpr float kMusicLoudDb = -16.0f;
/// Effects sit 6 dB under the music's loudest part.
inline constexpr float kEffectLoudDb = kMusicLoudDb - 6.0f;
/// No clip peaks above this (dBFS); leaves headroom under the -3 dBFS limit.
inline constexpr float kPeakCeilingDb = -4.0f;

}  // namespace lb::sound
