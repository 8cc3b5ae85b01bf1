/*
 * Plays one clip at a time on an object tree. Play picks a clip by name, sets the start time and
 * marks the state fresh; LateUpdate then turns game time into seconds for Advance, which moves the
 * play head, gathers the events it passes, writes the pose and only then fires those events. Hooks
 * and events can call back into this animator, so each Play raises m_serial, and work begun under
 * an older serial stops when it sees the change.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace lb {

namespace {

// Play heads this close to a clip's end count as at the end (float frame times add up short).
constexpr double kEndSlack = 1e-6;
// Whole loops run through in one frame beyond this many drop their events.
constexpr int kMaxLoopsPerFrame = 100;

// Walks down one path part at a time and gives null as soon as a child is missing. Empty parts are
// skipped, so "" yields the root itself and "A//B" means the same as "A/B".
GameObject* Resolve(GameObject* root, std::string_view path) {
    GameObject* go = root;
    while (go && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty())
            continue;
        Transform* t = go->transform()->Find(part);
        go = t ? t->gameObject() : nullptr;
    }
    return go;
}

void ApplyTrack(GameObject* go, AnimProperty p, const std::array<float, 4>& v) {
    Transform* tr = go->transform();
    switch (p) {
        case AnimProperty::Position:
            tr->SetLocalPosition({v[0], v[1], v[2]});
            break;
        case AnimProperty::AnchoredPosition:
            // On an object without a RectTransform the track has no effect.
            if (RectTransform* rt = go->rectTransform())
                rt->SetAnchoredPosition({v[0], v[1]});
            break;
        case AnimProperty::Scale:
            tr->SetLocalScale({v[0], v[1], v[2]});
            break;
        case AnimProperty::RotationZ: {
            // The current angles are read back first so that x and y keep their values while z is
            // driven.
            Vec3 e = tr->localEulerAngles();
            e.z = v[0];
            tr->SetLocalEulerAngles(e);
            break;
        }
        case AnimProperty::Alpha:
            // A CanvasGroup wins over a Graphic on the same object, whose own alpha then stays as
            // it is.
            if (auto* group = go->GetComponent<CanvasGroup>()) {
                group->SetAlpha(v[0]);
            } else if (auto* g = go->GetComponent<Graphic>()) {
                g->SetColor(g->color().WithAlpha(v[0]));
            }
            break;
        case AnimProperty::Color:
            if (auto* g = go->GetComponent<Graphic>())
                g->SetColor({v[0], v[1], v[2], v[3]});
            break;
        case AnimProperty::Active: {
            const bool on = v[0] >= 0.5f;
            // The pose is written on each evaluation, so the switch is touched only on a real
            // change; setting it can run hooks.
            if (go->activeSelf() != on)
                go->SetActive(on);
            break;
        }
    }
}

}  // namespace

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip)
        m_clips.push_back(std::move(clip));
}

void Animator::AddClip(AnimationClip clip) {
    m_clips.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
}

const AnimationClip* Animator::GetClip(std::string_view name) const {
    // When two clips share a name, the one added first wins, here and in Play.
    for (const auto& c : m_clips)
        if (c->name() == name)
            return c.get();
    return nullptr;
}

void Animator::Play(std::string_view stateName) {
    Play(stateName, 0, 0);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer != 0 && layer != -1) {
        Log::Warning("Animator has only the base layer");
        return;
    }
    std::shared_ptr<const AnimationClip> clip;
    for (const auto& c : m_clips)
        if (c->name() == stateName) {
            clip = c;
            break;
        }
    if (!clip) {
        Log::Warning("Animator has no state named \"" + std::string(stateName) + "\"");
        return;
    }
    float n = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    // A looping clip keeps only the fraction, so 1.25 starts at 0.25 and -0.25 at 0.75. Other
    // clips clamp, so 1.25 starts at the end.
    n = clip->isLooping() ? n - std::floor(n) : std::clamp(n, 0.0f, 1.0f);
    m_clip = std::move(clip);
    m_state = m_clip->name();
    m_time = double(n) * m_clip->length();
    m_loops = 0;
    m_playing = true;
    // Makes the next Advance stay at the start time and include events placed exactly there.
    m_fresh = true;
    ++m_serial;
}

double Animator::normalizedTime() const {
    if (!m_clip)
        return 0;
    const double len = m_clip->length();
    // A clip without length has nothing to divide by: it reads 0 until its single evaluation has
    // run, then 1.
    if (len <= 0)
        return m_playing ? 0 : 1;
    return double(m_loops) + m_time / len;
}

void Animator::SetEventHandler(std::string name,
                               std::function<void(const std::string& parameter)> fn) {
    // An empty function removes the handler, so the event goes to the object's receivers again.
    if (fn)
        m_handlers[std::move(name)] = std::move(fn);
    else
        m_handlers.erase(name);
}

void Animator::LateUpdate() {
    Advance(double(Time::deltaTime()) * std::max(0.0f, speed));
}

void Animator::Advance(double seconds) {
    if (!m_clip || !m_playing)
        return;
    // Hooks and events may destroy this animator; the reference lets the loops below notice that
    // before touching a member.
    const Ref<Animator> self(this);
    const unsigned serial = m_serial;
    const std::shared_ptr<const AnimationClip> clip = m_clip;  // kept while events run
    const double len = clip->length();
    const double dt = m_fresh || !std::isfinite(seconds) ? 0.0 : std::max(0.0, seconds);
    bool inclusive = m_fresh;  // the first evaluation covers the start time itself
    m_fresh = false;

    // These point into the clip's own event list, which the local shared pointer keeps alive even
    // if an event plays another state.
    std::vector<const AnimationEvent*> due;
    auto collect = [&](double from, double to, bool incl) {
        for (const AnimationEvent& e : clip->events()) {
            const double t = e.time;
            // The span leaves out its start and includes its end, so an event exactly where one
            // frame stops fires then and not again in the next frame.
            if ((incl ? t >= from : t > from) && t <= to)
                due.push_back(&e);
        }
    };

    // A looping clip of no length is handled here too and stops after one evaluation, since the
    // wrapping below needs a positive length.
    if (!clip->isLooping() || len <= 0) {
        double to = std::min(len, m_time + dt);
        if (to >= len - kEndSlack)
            to = len;
        collect(m_time, to, inclusive);
        m_time = to;
        if (to >= len)
            m_playing = false;
    } else {
        double cur = m_time, rest = dt;
        // Each pass runs to the clip's end or to the end of the frame's time. With length 2, head
        // 1.5 and 1 second to go, the first pass collects (1.5, 2] and leaves 0.5; the second
        // collects [0, 0.5] and stops there.
        for (int wraps = 0;; ++wraps) {
            const double end = cur + rest;
            if (end < len - kEndSlack) {
                collect(cur, end, inclusive);
                cur = end;
                break;
            }
            if (wraps < kMaxLoopsPerFrame)
                collect(cur, len, inclusive);
            rest = std::max(0.0, end - len);
            cur = 0;
            // The pass after a wrap must include time 0, which the pass up to the end did not
            // cover.
            inclusive = true;
            ++m_loops;
            // Past the limit the remaining whole loops are counted by division instead of one by
            // one: 7.5 seconds left of a 2 second clip add 3 loops and leave 1.5.
            if (wraps >= kMaxLoopsPerFrame && rest >= len) {
                m_loops += (long long)(rest / len);
                rest = std::fmod(rest, len);
            }
        }
        m_time = cur;
    }

    // The pose comes first so that event code finds the objects already at the new time.
    ApplyPose(*clip, m_time, serial);
    for (const AnimationEvent* e : due) {
        if (!self || m_serial != serial)
            return;  // destroyed, or another state was played
        Fire(*e);
    }
}

void Animator::ApplyPose(const AnimationClip& clip, double time, unsigned serial) {
    const Ref<Animator> self(this);
    for (const AnimationTrack& track : clip.tracks()) {
        // Switching an object can run hooks that destroy this animator or play again.
        if (!self || m_serial != serial)
            return;
        // A track without keys leaves its property untouched.
        if (track.keys().empty())
            continue;
        if (GameObject* go = Resolve(gameObject(), track.path()))
            ApplyTrack(go, track.property(), track.Sample(time));
    }
}

// Tries the event's action, then the handler of its name, then the receivers on the object, and
// stops at the first kind it finds. A standard exception is logged here, so the events due after
// it still run.
void Animator::Fire(const AnimationEvent& e) {
    try {
        if (e.action) {
            e.action(*this);
            return;
        }
        if (auto it = m_handlers.find(e.name); it != m_handlers.end()) {
            auto fn = it->second;  // the handler may replace itself
            fn(e.parameter);
            return;
        }
        // The receivers are gathered as references before any is called, because one of them may
        // destroy another; those gone or disabled by their turn are passed over.
        std::vector<Ref<Component>> receivers;
        for (Component* c : gameObject()->GetComponents<Component>())
            if (dynamic_cast<AnimationEventReceiver*>(c))
                receivers.emplace_back(c);
        // Disabled receivers count as found, so they are skipped without this warning.
        if (receivers.empty()) {
            Log::Warning("Animation event \"" + e.name + "\" has no receiver");
            return;
        }
        for (const Ref<Component>& r : receivers) {
            Component* c = r.get();
            if (c && c->isActiveAndEnabled())
                dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(e.name, e.parameter);
        }
    } catch (const std::exception& ex) {
        Log::Error(std::string("Animation event failed: ") + ex.what());
    }
}

}  // namespace lb
