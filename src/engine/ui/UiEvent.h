#pragma once
// UiEvent: a list of handlers that UI controls call (a button's click, a toggle's change).

#include <functional>
#include <utility>
#include <vector>

namespace lb {

/// Handlers called in the order they were added. Invoke works on a copy of the list, so a
/// handler may add or remove handlers, or destroy the control that owns the event.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler to the end of the list (an empty function is ignored).
    void AddListener(Handler handler) {
        if (handler)
            m_handlers.push_back(std::move(handler));
    }
    /// Removes every handler.
    void RemoveAllListeners() { m_handlers.clear(); }
    /// The number of handlers.
    int listenerCount() const { return static_cast<int>(m_handlers.size()); }
    /// Calls every handler present when the call began.
    void Invoke(Args... args) const {
        if (m_handlers.empty())
            return;
        const std::vector<Handler> snapshot = m_handlers;
        for (const Handler& h : snapshot)
            h(args...);
    }

private:
    std::vector<Handler> m_handlers;
};

}  // namespace lb
