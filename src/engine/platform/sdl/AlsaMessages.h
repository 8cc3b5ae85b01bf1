#pragma once
// AlsaMessages: keeps alsa-lib's own error lines off standard error.

namespace lb::sdl {

/// alsa-lib prints its errors straight to standard error: a machine without a sound card gets
/// eight "ALSA lib ..." lines each time SDL tries its ALSA driver. After this call they are
/// dropped; why the device did not open is still said once, in the log, from SDL's error.
/// Does nothing where the build has no ALSA.
void SilenceAlsaMessages();

}  // namespace lb::sdl
