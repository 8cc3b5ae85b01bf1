#pragma once
// Animator: plays named animation clips on its object and the objects below it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace lb {

/// Holds clips, one state per clip (the state's name is the clip's name), and plays one state
/// at a time. It moves on in its LateUpdate by the frame's game time times `speed`, after the
/// routines and tweens, so its tracks win over a tween of the same property. The frame in which
/// a state is played shows its first pose without moving on. A clip that does not loop stops
/// at its end: the last pose stays and is no longer written. Disabled, it holds where it is.
class Animator : public Component {
public:
    /// Adds a shared clip (its name names a state).
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    /// Adds a clip of its own.
    void AddClip(AnimationClip clip);
    /// The clips in the order added.
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return m_clips; }
    /// The clips the states play (the same list; the name other engines use for it).
    const std::vector<std::shared_ptr<const AnimationClip>>& runtimeClips() const {
        return m_clips;
    }
    /// The first clip with that name, or null.
    const AnimationClip* GetClip(std::string_view name) const;
    bool HasState(std::string_view name) const { return GetClip(name) != nullptr; }

    /// Plays a state from its start. An unknown name is logged and changes nothing.
    void Play(std::string_view stateName);
    /// Plays a state from `normalizedTime` (0 start, 1 end) on `layer` (only the base layer,
    /// 0 or -1, exists).
    void Play(std::string_view stateName, int layer, float normalizedTime);
    /// Stops the current state where it is.
    void Stop() { m_playing = false; }

    /// The state last played ("" before any).
    const std::string& currentState() const { return m_state; }
    /// True while the current state moves on (a looping one for ever).
    bool IsPlaying() const { return m_playing; }
    /// Seconds into the current state's clip.
    double time() const { return m_time; }
    /// Time in lengths of the clip, counting finished loops.
    double normalizedTime() const;

    /// Multiplies the game time by which the animator moves on (below 0 counts as 0).
    float speed = 1;

    /// Handles the named events `name` of the clips played here.
    void SetEventHandler(std::string name, std::function<void(const std::string& parameter)> fn);

    /// Moves the current state on by this frame's game time.
    void LateUpdate() override;
    /// Moves the current state on by `seconds` (LateUpdate does this each frame).
    void Advance(double seconds);

private:
    void ApplyPose(const AnimationClip& clip, double time, unsigned serial);
    void Fire(const AnimationEvent& e);

    std::vector<std::shared_ptr<const AnimationClip>> m_clips;
    std::map<std::string, std::function<void(const std::string&)>, std::less<>> m_handlers;
    std::shared_ptr<const AnimationClip> m_clip;  // the current state's
    std::string m_state;
    double m_time = 0;
    long long m_loops = 0;
    bool m_playing = false;
    bool m_fresh = false;   // played since the last evaluation: show the start, fire its events
    unsigned m_serial = 0;  // counts Play calls, so that an event that plays again is seen
};

}  // namespace lb
