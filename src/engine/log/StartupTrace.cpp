/*
 * Prints start-up timings to standard error when LB_STARTUP_TRACE is set. The first call to
 * StartupMark fixes the zero point, and later calls measure from it and from the mark before them.
 */
#include "engine/log/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace lb {

namespace {

/// With LB_STARTUP_TRACE holding the wall clock's nanoseconds at launch (a shell's
/// `date +%s%N`), the milliseconds from then to now, else a negative value.
double MillisecondsSinceLaunch(const char* setting) {
    char* end = nullptr;
    const long long launch = std::strtoll(setting, &end, 10);
    // Text after the digits or a value below 10^18 is no launch time: with "1" the marks still
    // print, only the line about the time before main is left out.
    if (*end != '\0' || launch < 1'000'000'000'000'000'000LL)
        return -1;
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    const double ms = double(now - launch) / 1e6;
    // A clock set back, or a launch value a minute old or more, gives -1 instead of a misleading
    // time.
    return ms >= 0 && ms < 60'000 ? ms : -1;
}

}  // namespace

void StartupMark(std::string_view what) {
    static const char* setting = std::getenv("LB_STARTUP_TRACE");
    if (!setting)
        return;
    using Clock = std::chrono::steady_clock;
    static std::mutex mutex;
    // Runs once, on the first mark; the clock is read after the print, so the print's own cost is
    // not counted.
    static const Clock::time_point first = [] {
        if (const double before = MillisecondsSinceLaunch(setting); before >= 0)
            std::fprintf(stderr, "startup: %7.2f ms before main (launch, libraries, set-up)\n",
                         before);
        return Clock::now();
    }();
    static Clock::time_point last = first;
    // Taken before reading the clock, so that marks from several threads print in time order and
    // `last` never runs backwards.
    std::lock_guard lock(mutex);
    const auto now = Clock::now();
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    std::fprintf(stderr, "startup: %7.2f ms (+%6.2f ms) %.*s\n", ms(now - first), ms(now - last),
                 int(what.size()), what.data());
    last = now;
}

}  // namespace lb
