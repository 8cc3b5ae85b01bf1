#pragma once
// Notifier: a thread-safe list of listeners for one SDK notification.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace lb {

/// Keeps one listener subscribed; destroying or resetting it unsubscribes. Once Reset returns,
/// the listener is not running and will not run again, on any thread.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : m_cancel(std::exchange(o.m_cancel, {})) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            m_cancel = std::exchange(o.m_cancel, {});
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    /// Unsubscribes (nothing happens when already unsubscribed or the notifier is gone).
    void Reset() {
        if (auto c = std::exchange(m_cancel, {}))
            c();
    }
    /// True while subscribed.
    explicit operator bool() const { return bool(m_cancel); }

private:
    std::function<void()> m_cancel;
};

/// Listeners of one notification. Emit may run on any thread; it calls the listeners in the
/// order they subscribed. Listeners may subscribe or unsubscribe from inside a call. Copies
/// share one listener list.
template <class... Args>
class Notifier {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; it stays subscribed as long as the returned Subscription lives.
    [[nodiscard]] Subscription Subscribe(Listener listener) {
        std::lock_guard lock(m_state->mutex);
        const uint64_t id = m_state->next++;
        m_state->listeners.emplace(id, std::move(listener));
        std::weak_ptr<State> weak = m_state;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) {
                std::lock_guard l(s->mutex);
                s->listeners.erase(id);
            }
        });
    }

    /// Calls every listener with the arguments. Unsubscribing waits for a call in progress.
    /// The listener list is kept alive for the call, so a listener may destroy the owner.
    void Emit(const Args&... args) const {
        std::shared_ptr<State> state = m_state;
        std::lock_guard lock(state->mutex);
        std::vector<uint64_t> ids;
        for (auto& [id, fn] : state->listeners)
            ids.push_back(id);
        for (uint64_t id : ids) {
            auto it = state->listeners.find(id);
            if (it == state->listeners.end())
                continue;
            Listener fn = it->second;  // a copy: the listener may unsubscribe itself
            fn(args...);
        }
    }

    /// How many listeners are subscribed.
    size_t listenerCount() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->listeners.size();
    }

private:
    struct State {
        std::recursive_mutex mutex;
        std::map<uint64_t, Listener> listeners;
        uint64_t next = 1;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace lb
