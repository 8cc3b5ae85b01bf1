#pragma once
// KWSingleton<T>: the base of the long-lived managers, one live instance per type.

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace lb {

/// A type the single-instance base can name: `T::TypeName()` is what its object is called.
template <class T>
concept SingletonNamed = requires {
    { T::TypeName() } -> std::convertible_to<std::string_view>;
};

/// The single-instance component base. `T::Instance()` returns the live T, finding it in the
/// loaded scenes or creating it on a new object named `T::TypeName()`. The first instance
/// survives scene changes; a later copy destroys its whole object when it is created. The
/// app's quitting forgets the instance, and from then on nothing new is created.
///
/// The stored instance is a weak handle: it reads null once its object is destroyed, also
/// when the engine that owned it is gone, so a new engine starts afresh.
template <class T>
class KWSingleton : public Component {
public:
    /// The live T: the stored one, else one found in the loaded scenes, else a new one on a
    /// new object named after the type. Null only once the app is quitting and none is left.
    static T* Instance() {
        static_assert(std::is_base_of_v<KWSingleton<T>, T>, "T must derive from KWSingleton<T>");
        static_assert(SingletonNamed<T>, "T must provide a static TypeName()");
        if (T* live = Existing())
            return live;
        if (Engine::Get().quitting())
            return nullptr;
        GameObject* host = GameObject::Create(std::string(T::TypeName()));
        T* created = host->AddComponent<T>();  // runs the creation handler at once
        if (created->alive())
            _instance = created;
        return _instance.get();
    }

    /// The live T if there is one (stored, or found in the loaded scenes), never creating one.
    static T* Existing() {
        if (T* live = _instance.get())
            return live;
        if (T* found = FindObjectOfType<T>())
            _instance = found;
        return _instance.get();
    }

    /// Does nothing: `T::Instance()->Touch()` only forces the instance into being.
    void Touch() {}

    /// The creation handler: a second copy destroys its own object; the first is stored and
    /// kept across scene loads. Derived classes that replace it call it first.
    void Awake() override {
        // The stored instance may be this very component when the accessor created it inside
        // a scene still being built (whose hooks run only at activation): keep it then.
        if (T* current = _instance.get(); current && current != this) {
            Object::Destroy(gameObject());
            return;
        }
        _instance = static_cast<T*>(this);
        GameObject::DontDestroyOnLoad(gameObject());
    }

    /// Forgets the instance when the app quits.
    void OnApplicationQuit() override { _instance = nullptr; }

private:
    static inline Ref<T> _instance;
};

}  // namespace lb
