#pragma once
// Ref<T>: a weak handle to an engine object that turns null when its target is destroyed.

#include <cstddef>
#include <memory>

namespace lb {

namespace detail {
/// Shared between an object and every handle to it; the object clears `alive` when destroyed.
struct RefAnchor {
    bool alive = true;
};
}  // namespace detail

/// A weak handle to an engine object (a GameObject or a Component). `if (ref)` is "if it still
/// exists": the handle reads null from the moment its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: null handles convert implicitly
    /// A handle to `target` (null when target is null).
    Ref(T* target) : m_ptr(target), m_anchor(target ? target->anchor() : nullptr) {}  // NOLINT
    template <class U>
    Ref(const Ref<U>& other)  // NOLINT: handles convert as their pointers do
        requires std::is_convertible_v<U*, T*> : Ref(other.get()) {}

    /// The target, or null when it has been destroyed or was never set.
    T* get() const { return m_anchor && m_anchor->alive ? m_ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    /// Same target (both null counts as the same).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<detail::RefAnchor> m_anchor;
};

}  // namespace lb
