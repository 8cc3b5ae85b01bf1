#include "engine/log/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace lb {

void StartupMark(std::string_view what) {
    static const bool on = std::getenv("LB_STARTUP_TRACE") != nullptr;
    if (!on)
        return;
    using Clock = std::chrono::steady_clock;
    static std::mutex mutex;
    static const Clock::time_point first = Clock::now();
    static Clock::time_point last = first;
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
