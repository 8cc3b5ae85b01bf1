#pragma once
// AudioListener: static access to the running engine's master volume.

namespace lb {

/// The master volume of all sound, spelled as game code expects.
struct AudioListener {
    /// The master volume, 0 to 1.
    static float volume();
    /// Sets the master volume (clamped to 0..1).
    static void SetVolume(float volume);
};

}  // namespace lb
