/*
 * Keeps the running top-level tweens in one list and ticks them in each update pass. A core enters
 * through Add, is advanced by Update and leaves in Sweep once it has completed, was killed or
 * became nested. Callbacks run from a tick or a forced completion can call back into this class,
 * so those loops raise m_depth, walk by index up to their starting size, and leave erasing to the
 * outermost Sweep.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenCore.h"

namespace lb {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

double TweenManager::SecondsUntilDue(float timeScale) const {
    double best = std::numeric_limits<double>::infinity();
    for (const auto& t : m_tweens) {
        if (!t->active() || t->paused)
            continue;
        // What is left of the delay, on the tween's own clock. Game time is divided by the scale
        // to give real seconds: delay 2, elapsed 0.5 and timeScale 0.5 give 1.5 / 0.5 = 3. At
        // timeScale 0 a game-time delay makes no progress, so it adds nothing to the result.
        const double wait = t->delay - t->elapsed;
        if (!t->seen || wait <= 0)
            return 0;
        if (t->unscaled)
            best = std::min(best, wait);
        else if (timeScale > 0)
            best = std::min(best, wait / timeScale);
    }
    return best;
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    if (!core)
        return;
    if (Engine::Exists()) {
        const TimeState& t = Engine::Get().time();
        core->createdGame = t.time;
        core->createdReal = t.unscaledTime;
    }
    m_tweens.push_back(std::move(core));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    double gameNow = 0, realNow = 0;
    if (Engine::Exists()) {
        gameNow = Engine::Get().time().time;
        realNow = Engine::Get().time().unscaledTime;
    }
    ++m_depth;
    // Tweens added by callbacks land past `n` and wait for the next frame; the list is only
    // appended to during the pass, so indexes stay valid.
    const size_t n = m_tweens.size();
    for (size_t i = 0; i < n; ++i) {
        detail::TweenCore* core = m_tweens[i].get();
        try {
            core->Tick(deltaTime, unscaledDeltaTime, gameNow, realNow);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Tween update failed: ") + ex.what());
            // Without this the tween would stay active and could throw again every frame.
            core->MarkKilled();
        } catch (...) {
            Log::Error("Tween update failed");
            core->MarkKilled();
        }
    }
    --m_depth;
    Sweep();
}

void TweenManager::Sweep() {
    if (m_depth > 0)
        return;
    std::erase_if(m_tweens, [](const std::shared_ptr<detail::TweenCore>& c) {
        return !c->active() || c->nested;
    });
}

void TweenManager::Clear() {
    // Called from a callback during a pass, this only marks the cores; they stay in the list until
    // that pass ends.
    for (auto& c : m_tweens)
        c->MarkKilled();
    Sweep();
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target)
        return 0;
    int count = 0;
    ++m_depth;
    const size_t n = m_tweens.size();
    for (size_t i = 0; i < n; ++i) {
        detail::TweenCore* core = m_tweens[i].get();
        if (!core->active() || core->nested)
            continue;
        // A match counts as one, even when it is a sequence with tweens inside. A core that is
        // busy is counted too, though its completion waits until its GoTo returns.
        if (core->hasTarget && core->target.get() == target) {
            if (complete)
                core->ForceComplete();
            else
                core->MarkKilled();
            ++count;
        } else {
            count += core->KillNestedOf(target, complete);
        }
    }
    --m_depth;
    Sweep();
    return count;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target)
        return false;
    for (const auto& c : m_tweens) {
        if (!c->active() || c->nested)
            continue;
        if (c->hasTarget && c->target.get() == target)
            return true;
        if (c->NestedTweening(target))
            return true;
    }
    return false;
}

size_t TweenManager::count() const {
    return size_t(std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& c) {
        // A tween that lost its target stays active until its next playback step notices, so the
        // target is checked here as well.
        return c->active() && !c->nested && c->TargetAlive();
    }));
}

}  // namespace lb
