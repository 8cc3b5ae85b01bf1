#pragma once
// DriveLoop: the --drive main loop: commands from a stream, one JSON answer a line.

#include <iosfwd>

namespace lb {
class Engine;
}

namespace lb::drive {

/// Reads commands from `in` until `quit`, the end of the input or the game quitting, writes
/// each answer as one line to `out` (flushed), then sends the quit event. Returns the exit
/// code (0). With `realTime`, frames are paced to the wall clock (a sound device listens).
int RunDrive(Engine& engine, std::istream& in, std::ostream& out, bool realTime = false);

}  // namespace lb::drive
