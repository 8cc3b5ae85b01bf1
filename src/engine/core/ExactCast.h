#pragma once
// ExactCast: a component as one final class, by a single type comparison.

#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace lb {

/// `c` as a T when it is one, else null: the same answer as dynamic_cast for a final T, but
/// one comparison of type identities instead of a search through the bases of c's class. For
/// the walks over every component of a tree that run each frame.
template <class T>
T* ExactCast(Component* c) {
    static_assert(std::is_final_v<T>, "ExactCast needs a final class");
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
}

template <class T>
const T* ExactCast(const Component* c) {
    static_assert(std::is_final_v<T>, "ExactCast needs a final class");
    return typeid(*c) == typeid(T) ? static_cast<const T*>(c) : nullptr;
}

}  // namespace lb
