#pragma once
// AnimationClip: keyframed tracks on an object tree and timed events, played by an Animator.

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace lb {

class Animator;

/// What a track drives on its target object.
enum class AnimProperty {
    Position,          ///< local position (x, y, z)
    AnchoredPosition,  ///< a RectTransform's anchored position (x, y)
    Scale,             ///< local scale (x, y, z)
    RotationZ,         ///< local rotation about z, degrees
    Alpha,             ///< the CanvasGroup's alpha, else the Graphic colour's alpha
    Color,             ///< the Graphic's colour (r, g, b, a)
    Active,            ///< the object's active switch (stepped, no blending)
};

/// One key of a track: a time in seconds and up to four values.
struct AnimKey {
    float time = 0;
    std::array<float, 4> value{};
};

/// A typed key used to write tracks: `{0.5f, Vec3{0, 10, 0}}`.
template <class T>
struct Key {
    float time;
    T value;
};

/// Keys of one property of one object, found by `path` from the animator's object: "" is the
/// object itself, "Panel/Title" its child "Panel"'s child "Title".
class AnimationTrack {
public:
    AnimationTrack(std::string path, AnimProperty property)
        : m_path(std::move(path)), m_property(property) {}

    const std::string& path() const { return m_path; }
    AnimProperty property() const { return m_property; }
    /// Keys in time order.
    const std::vector<AnimKey>& keys() const { return m_keys; }
    /// Adds a key, keeping time order (after any key at the same time).
    void AddKey(AnimKey key);
    /// The value at `time`: the first key's before it, the last key's after it, linear between
    /// keys (Active tracks step: the latest key at or before `time`).
    std::array<float, 4> Sample(double time) const;

private:
    std::string m_path;
    AnimProperty m_property;
    std::vector<AnimKey> m_keys;
};

/// Something that happens when the play head reaches `time`: `action` runs, or, when it is
/// empty, the event `name` with `parameter` goes to the animator's handler of that name or to
/// the AnimationEventReceiver components of its object.
struct AnimationEvent {
    float time = 0;
    std::string name;
    std::string parameter;
    std::function<void(Animator&)> action;
};

/// A named animation of a given length, once or looping. Clips are content: written once and
/// shared by every animator that plays them.
class AnimationClip {
public:
    /// A clip of `length` seconds (negative lengths count as 0).
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return m_name; }
    float length() const { return m_length; }
    bool isLooping() const { return m_loop; }

    /// Track builders; each adds one track with the given keys and returns the clip.
    AnimationClip& AddPosition(std::string path, std::initializer_list<Key<Vec3>> keys);
    AnimationClip& AddAnchoredPosition(std::string path, std::initializer_list<Key<Vec2>> keys);
    AnimationClip& AddScale(std::string path, std::initializer_list<Key<Vec3>> keys);
    AnimationClip& AddRotationZ(std::string path, std::initializer_list<Key<float>> keys);
    AnimationClip& AddAlpha(std::string path, std::initializer_list<Key<float>> keys);
    AnimationClip& AddColor(std::string path, std::initializer_list<Key<Color>> keys);
    AnimationClip& AddActive(std::string path, std::initializer_list<Key<bool>> keys);
    /// Adds a prepared track.
    AnimationClip& AddTrack(AnimationTrack track);

    /// An event that runs `action` at `time` (clamped to the clip: 0 to length).
    AnimationClip& AddEvent(float time, std::function<void()> action);
    /// An event whose action receives the animator that plays the clip.
    AnimationClip& AddEvent(float time, std::function<void(Animator&)> action);
    /// A named event dispatched by the playing animator.
    AnimationClip& AddEvent(float time, std::string name, std::string parameter = "");

    const std::vector<AnimationTrack>& tracks() const { return m_tracks; }
    /// Events in time order.
    const std::vector<AnimationEvent>& events() const { return m_events; }

private:
    AnimationClip& AddEventRecord(AnimationEvent event);

    std::string m_name;
    float m_length;
    bool m_loop;
    std::vector<AnimationTrack> m_tracks;
    std::vector<AnimationEvent> m_events;
};

}  // namespace lb
