#pragma once
// SoundContent: registers every synthesised clip with the engine's Resources.

namespace lb {

/// Registers each clip as an AudioClip at "Sound/<name>" ("Sound/blockFix", "Sound/bgm1"...).
/// A clip is rendered at its first Load in the process (the music, the big one, in about
/// 0.1 to 0.2 s on three threads) and shared after that, so registering costs nothing at
/// start-up.
void RegisterSoundContent();

}  // namespace lb
