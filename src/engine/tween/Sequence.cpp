/*
 * Builds a timeline through a handle on a shared core. Create registers the core with the tween
 * manager while it is still empty; the builder calls then forward to that core, which decides
 * whether a change is still allowed. On an empty handle they do nothing but return it for
 * chaining.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Engine.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace lb {

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    Engine::Get().tweens().Add(core);
    return Sequence(std::move(core));
}

// The downcast relies on the constructors, which store a SequenceCore or nothing.
detail::SequenceCore* Sequence::seq() const {
    return static_cast<detail::SequenceCore*>(m_core.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (seq())
        seq()->Add(seq()->length(), tween.core());
    return *this;
}

// After appending tweens of 1 s and 2 s, this starts at 1 s; intervals and callbacks added since
// do not move that point.
Sequence& Sequence::Join(const Tween& tween) {
    if (seq())
        seq()->Add(seq()->lastStart(), tween.core());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (seq())
        seq()->Add(seconds, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (seq() && seconds > 0)
        seq()->Extend(seq()->length() + seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (seq())
        seq()->Prepend(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (seq())
        seq()->AddCallback(seq()->length(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (seq())
        seq()->AddCallback(seconds, std::move(callback));
    return *this;
}

}  // namespace lb
