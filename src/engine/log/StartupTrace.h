#pragma once
// StartupTrace: where the start-up time goes, for scripts/startup-time.

#include <string_view>

namespace lb {

/// With LB_STARTUP_TRACE set in the environment, prints "startup: T ms (+D ms) WHAT" to
/// standard error: the milliseconds since the first mark (the start of main) and since the
/// previous one. When the variable holds the wall clock's nanoseconds at launch
/// (`LB_STARTUP_TRACE=$(date +%s%N)`), the first line says how long the process took to reach
/// main (loading and setting up its libraries). Does nothing otherwise. Any thread.
void StartupMark(std::string_view what);

}  // namespace lb
