#pragma once
// EmitGate: lets a delayed SDK answer reach an object only while the object is alive.

#include <functional>
#include <memory>
#include <mutex>

namespace lb {

/// Shared between an SDK object and its pending answers. Close waits for an answer being
/// delivered (unless called from inside it) and stops later ones.
class EmitGate {
public:
    /// Runs `deliver` unless the gate is closed.
    void Deliver(const std::function<void()>& deliver) {
        std::lock_guard lock(m_mutex);
        if (m_open)
            deliver();
    }
    void Close() {
        std::lock_guard lock(m_mutex);
        m_open = false;
    }
    bool open() {
        std::lock_guard lock(m_mutex);
        return m_open;
    }

private:
    std::recursive_mutex m_mutex;
    bool m_open = true;
};

}  // namespace lb
