/*
 * Stores a clip as tracks of timed keys plus a list of timed events, with keys and events kept in
 * time order as they are added. The typed adders pack each value into four floats, so one Sample
 * routine serves them all and its caller must unpack the result by the track's property. Event
 * times are clamped to the length fixed in the constructor.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace lb {

void AnimationTrack::AddKey(AnimKey key) {
    // A NaN time would break the ordering that the binary searches here and in Sample rely on.
    if (!std::isfinite(key.time))
        return;
    // Places a key after others of equal time, so Sample takes the last one added: two keys at 0.5
    // s make an instant jump.
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const AnimKey& k) { return t < k.time; });
    m_keys.insert(at, key);
}

// Holds the first value before the first key and the last value after the last key. A track
// without keys gives four zeros for any property, scale included.
std::array<float, 4> AnimationTrack::Sample(double time) const {
    if (m_keys.empty())
        return {};
    // The first key later than `time`.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](double t, const AnimKey& k) { return t < k.time; });
    if (next == m_keys.begin())
        return m_keys.front().value;
    const AnimKey& a = *(next - 1);
    if (next == m_keys.end() || m_property == AnimProperty::Active)
        return a.value;
    const AnimKey& b = *next;
    // Here a.time <= time < b.time. With alpha 0 at 0 s and 1 at 0.5 s, time 0.2 gives t = 0.4 and
    // alpha 0.4.
    const double span = double(b.time) - a.time;
    const float t = span > 0 ? float((time - a.time) / span) : 1.0f;
    std::array<float, 4> out{};
    for (size_t i = 0; i < 4; ++i)
        out[i] = Mathf::Lerp(a.value[i], b.value[i], t);
    return out;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : m_name(std::move(name)),
      m_length(std::isfinite(length) ? std::max(0.0f, length) : 0.0f),
      m_loop(loop) {}

namespace {
template <class T, class F>
AnimationTrack MakeTrack(std::string path, AnimProperty p, std::initializer_list<Key<T>> keys,
                         F&& pack) {
    AnimationTrack track(std::move(path), p);
    for (const Key<T>& k : keys)
        track.AddKey({k.time, pack(k.value)});
    return track;
}
}  // namespace

AnimationClip& AnimationClip::AddPosition(std::string path, std::initializer_list<Key<Vec3>> keys) {
    return AddTrack(MakeTrack(std::move(path), AnimProperty::Position, keys, [](Vec3 v) {
        return std::array<float, 4>{v.x, v.y, v.z, 0};
    }));
}

AnimationClip& AnimationClip::AddAnchoredPosition(std::string path,
                                                  std::initializer_list<Key<Vec2>> keys) {
    return AddTrack(MakeTrack(std::move(path), AnimProperty::AnchoredPosition, keys, [](Vec2 v) {
        return std::array<float, 4>{v.x, v.y, 0, 0};
    }));
}

AnimationClip& AnimationClip::AddScale(std::string path, std::initializer_list<Key<Vec3>> keys) {
    return AddTrack(MakeTrack(std::move(path), AnimProperty::Scale, keys, [](Vec3 v) {
        return std::array<float, 4>{v.x, v.y, v.z, 0};
    }));
}

// Angles are interpolated as plain numbers, so keys of 350 and 10 pass through 180 rather than
// across 360.
AnimationClip& AnimationClip::AddRotationZ(std::string path,
                                           std::initializer_list<Key<float>> keys) {
    return AddTrack(MakeTrack(std::move(path), AnimProperty::RotationZ, keys, [](float v) {
        return std::array<float, 4>{v, 0, 0, 0};
    }));
}

AnimationClip& AnimationClip::AddAlpha(std::string path, std::initializer_list<Key<float>> keys) {
    return AddTrack(MakeTrack(std::move(path), AnimProperty::Alpha, keys, [](float v) {
        return std::array<float, 4>{v, 0, 0, 0};
    }));
}

AnimationClip& AnimationClip::AddColor(std::string path, std::initializer_list<Key<Color>> keys) {
    return AddTrack(MakeTrack(std::move(path), AnimProperty::Color, keys, [](Color c) {
        return std::array<float, 4>{c.r, c.g, c.b, c.a};
    }));
}

AnimationClip& AnimationClip::AddActive(std::string path, std::initializer_list<Key<bool>> keys) {
    return AddTrack(MakeTrack(std::move(path), AnimProperty::Active, keys, [](bool v) {
        return std::array<float, 4>{v ? 1.0f : 0.0f, 0, 0, 0};
    }));
}

AnimationClip& AnimationClip::AddTrack(AnimationTrack track) {
    m_tracks.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void()> action) {
    AnimationEvent e;
    e.time = time;
    // Wrapping an empty function would make a non-empty one that throws when called, so an empty
    // action is left empty; the event is still added.
    if (action)
        e.action = [a = std::move(action)](Animator&) { a(); };
    return AddEventRecord(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void(Animator&)> action) {
    AnimationEvent e;
    e.time = time;
    e.action = std::move(action);
    return AddEventRecord(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name, std::string parameter) {
    AnimationEvent e;
    e.time = time;
    e.name = std::move(name);
    e.parameter = std::move(parameter);
    return AddEventRecord(std::move(e));
}

AnimationClip& AnimationClip::AddEventRecord(AnimationEvent event) {
    // With a length of 1.6, a time of 2 becomes 1.6 and -1 becomes 0. A non-finite time also
    // becomes 0, so the event is kept, whereas AddKey drops such a key.
    event.time = std::isfinite(event.time) ? std::clamp(event.time, 0.0f, m_length) : 0.0f;
    // Events at the same time stay in the order they were added.
    auto at = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    m_events.insert(at, std::move(event));
    return *this;
}

}  // namespace lb
