#pragma once
// The tween kinds that write a value: plain tweens to an end value, punches and shakes.
// Engine-internal; game code makes them through the Tweens functions.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <random>
#include <type_traits>
#include <utility>

#include "engine/math/Vec.h"
#include "engine/tween/TweenCore.h"

namespace lb {

/// The value types a tween can drive.
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color>;

namespace detail {

// Arithmetic the tweens need, for every Tweenable type.
inline float Add(float a, float b) {
    return a + b;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Sub(float a, float b) {
    return a - b;
}
inline Vec2 Sub(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec3 Sub(Vec3 a, Vec3 b) {
    return a - b;
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float Mul(float a, float s) {
    return a * s;
}
inline Vec2 Mul(Vec2 a, float s) {
    return a * s;
}
inline Vec3 Mul(Vec3 a, float s) {
    return a * s;
}
inline Color Mul(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
/// An angle difference brought into -180..180 degrees (the shortest way round).
inline float WrapDegrees(float d) {
    return std::remainder(d, 360.0f);
}
inline Vec3 WrapDegrees(Vec3 d) {
    return {WrapDegrees(d.x), WrapDegrees(d.y), WrapDegrees(d.z)};
}
template <class T>
T WrapDegrees(T d) {
    return d;
}

/// Reads and writes the tweened value; captured by the shortcuts, called only while the
/// tween's target is alive.
template <class T>
struct Accessor {
    std::function<T()> get;
    std::function<void(T)> set;
};

/// A tween from the value at its start to an end value (or, relative, by a change).
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(Accessor<T> access, T end, float seconds, bool shortestAngle = false)
        : m_access(std::move(access)), m_endSetting(end), m_shortestAngle(shortestAngle) {
        duration = seconds;
    }

protected:
    void Begin() override {
        m_start = m_access.get();
        m_end = relative ? Add(m_start, m_endSetting) : m_endSetting;
        if (m_shortestAngle && !relative)
            m_end = Add(m_start, WrapDegrees(Sub(m_end, m_start)));
        m_change = Sub(m_end, m_start);
    }
    void ApplyAt(float eased, int loop) override {
        const int pass = loopType == LoopType::Incremental ? loop : 0;
        // The ends are written exactly, so a finished tween sits on its end value.
        if (pass == 0 && eased == 1)
            m_access.set(m_end);
        else if (pass == 0 && eased == 0)
            m_access.set(m_start);
        else
            m_access.set(Add(m_start, Mul(m_change, eased + float(pass))));
    }

private:
    Accessor<T> m_access;
    T m_endSetting;
    bool m_shortestAngle;
    T m_start{}, m_end{}, m_change{};
};

/// How many swings a punch or shake makes: `vibrato` per second, at least two.
inline int SwingCount(int vibrato, float seconds) {
    return std::max(2, int(float(vibrato) * seconds));
}

/// The punch curve at progress `x`: `swings` straight moves through points alternately
/// towards the punch and past the start (scaled by `elasticity`, 0..1), shrinking linearly and
/// ending on the start. 0 at both ends; 1 is the full punch.
inline float PunchCurve(float x, int swings, float elasticity) {
    if (x <= 0 || x >= 1)
        return 0;
    auto point = [&](int k) -> float {
        if (k <= 0 || k >= swings)
            return 0;
        const float amplitude = float(swings - k + 1) / float(swings);
        return k % 2 == 1 ? amplitude : -amplitude * elasticity;
    };
    const float pos = x * float(swings);
    const int k = std::min(swings - 1, int(pos));
    return Mathf::Lerp(point(k), point(k + 1), pos - float(k));
}

/// A punch: oscillates about the start value and ends exactly on it.
template <class T>
class PunchTween final : public TweenCore {
public:
    PunchTween(Accessor<T> access, T punch, float seconds, int vibrato, float elasticity)
        : m_access(std::move(access)),
          m_punch(punch),
          m_swings(SwingCount(vibrato, seconds)),
          m_elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {
        duration = seconds;
    }

protected:
    void Begin() override { m_start = m_access.get(); }
    void ApplyAt(float eased, int) override {
        const float k = PunchCurve(eased, m_swings, m_elasticity);
        m_access.set(k == 0 ? m_start : Add(m_start, Mul(m_punch, k)));
    }

private:
    Accessor<T> m_access;
    T m_punch;
    int m_swings;
    float m_elasticity;
    T m_start{};
};

/// A tween that writes nothing; a delayed call runs its callback when it reaches its end,
/// before OnComplete.
class TimerTween final : public TweenCore {
public:
    explicit TimerTween(std::function<void()> call = nullptr) : m_call(std::move(call)) {}

protected:
    void ApplyAt(float eased, int) override {
        if (eased >= 1 && TargetAlive())
            Fire(m_call);
    }

private:
    std::function<void()> m_call;
};

/// A shake: random offsets about the start value, fading to none; ends exactly on the start.
/// The direction changes `vibrato` times a second (at least twice); offsets stay in the xy
/// plane.
template <class T>
requires std::same_as<T, Vec2> || std::same_as<T, Vec3>
class ShakeTween final : public TweenCore {
public:
    ShakeTween(Accessor<T> access, Vec3 strength, float seconds, int vibrato, uint64_t seed)
        : m_access(std::move(access)),
          m_strength(strength),
          m_swings(SwingCount(vibrato, seconds)),
          m_random(seed) {
        duration = seconds;
    }

protected:
    void Begin() override { m_start = m_access.get(); }
    void ApplyAt(float eased, int) override {
        if (eased <= 0 || eased >= 1) {
            m_access.set(m_start);
            return;
        }
        const int segment = int(eased * float(m_swings));
        if (segment != m_segment) {
            m_segment = segment;
            m_angle = std::uniform_real_distribution<float>(0, 2 * Mathf::PI)(m_random);
        }
        const float fade = 1 - eased;
        T offset{};
        offset.x = std::cos(m_angle) * m_strength.x * fade;
        offset.y = std::sin(m_angle) * m_strength.y * fade;
        m_access.set(Add(m_start, offset));
    }

private:
    Accessor<T> m_access;
    Vec3 m_strength;
    int m_swings;
    std::mt19937 m_random;
    int m_segment = -1;
    float m_angle = 0;
    T m_start{};
};

}  // namespace detail
}  // namespace lb
