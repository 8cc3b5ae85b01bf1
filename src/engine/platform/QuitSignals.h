#pragma once
// QuitSignals: SIGTERM and SIGINT turned into a flag that the main loops read between frames,
// so that a signalled quit is as clean as the window's close.

namespace lb::QuitSignals {

/// Catches SIGTERM and SIGINT from now on (replacing earlier handlers). The handler only sets
/// the flag; when `inputFd` is not negative it also ends that input (a blocking read of it
/// returns end of input), so that a loop waiting on commands wakes and quits.
void Install(int inputFd = -1);
/// True once a quit signal has arrived.
bool Received();

}  // namespace lb::QuitSignals
