#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace lb::detail {

namespace {
// Frame clocks are sums of float steps; a time this close to an end counts as reaching it.
constexpr double kEps = 1e-6;
}  // namespace

double TweenCore::FullDuration() const {
    const double pass = PassDuration();
    if (loops < 0 && pass > 0)
        return -1;
    return delay + pass * std::max(1, loops);
}

void TweenCore::GoTo(double position) {
    if (busy)
        return;  // never re-entered from its own callbacks
    busy = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{busy};
    Play(position);
    done.flag = false;
    if (completeRequested) {
        completeRequested = false;
        ForceComplete();
    }
}

void TweenCore::Play(double position) {
    if (killed)
        return;
    if (!TargetAlive()) {
        MarkKilled();
        return;
    }
    elapsed = position;
    if (position < delay - kEps) {
        if (!started)
            return;
        position = delay;  // a started tween moved back into its delay shows its start
    }
    if (!started) {
        started = true;
        Begin();
        Fire(onStart);
        if (killed)
            return;
        if (!TargetAlive()) {
            MarkKilled();
            return;
        }
    }
    const double pass = PassDuration();
    const double t = std::max(0.0, position - delay);
    const bool endless = loops < 0 && pass > 0;
    const int passes = endless ? 0 : std::max(1, loops);
    const bool finished = !endless && t >= pass * passes - kEps;
    int loop = 0;
    double local = 0;
    if (finished) {
        loop = passes - 1;
        local = pass;
    } else if (pass > 0) {
        loop = int(std::floor(t / pass));
        local = std::min(pass, t - loop * pass);
    }
    float x = pass > 0 ? float(local / pass) : 1.0f;
    if (loopType == LoopType::Yoyo && loop % 2 == 1)
        x = 1 - x;
    ApplyAt(EaseValue(ease, x), loop);
    if (killed)
        return;
    Fire(onUpdate);
    if (finished && !complete && !killed) {
        complete = true;
        Fire(onComplete);
    }
}

void TweenCore::ForceComplete() {
    if (busy) {
        completeRequested = true;  // asked from its own callback: done when that returns
        return;
    }
    if (!active() || !TargetAlive()) {
        MarkKilled();
        return;
    }
    const double pass = PassDuration();
    if (loops < 0 && pass > 0) {
        const double t = std::max(0.0, elapsed - delay);
        loops = started ? int(std::floor(t / pass)) + 1 : 1;
    }
    try {
        GoTo(FullDuration());
    } catch (const std::exception& ex) {
        Log::Error(std::string("Tween update failed: ") + ex.what());
    }
    MarkKilled();
}

void TweenCore::Tick(float deltaTime, float unscaledDeltaTime, double gameNow, double realNow) {
    if (!active() || paused || nested)
        return;
    if (!seen) {
        // The first update covers the time since creation: none when made earlier this frame.
        seen = true;
        elapsed = std::max(0.0, unscaled ? realNow - createdReal : gameNow - createdGame);
    } else {
        elapsed += unscaled ? unscaledDeltaTime : deltaTime;
    }
    GoTo(elapsed);
}

void TweenCore::Rewind() {
    complete = false;
    if (started && !killed)
        GoTo(0);
}

void TweenCore::Fire(const std::function<void()>& fn) {
    if (!fn)
        return;
    auto call = fn;  // the callback may replace the very function it runs from
    try {
        call();
    } catch (const std::exception& ex) {
        Log::Error(std::string("Tween callback failed: ") + ex.what());
    } catch (...) {
        Log::Error("Tween callback failed");
    }
}

}  // namespace lb::detail
