#pragma once
// VirtualDisplay: an Xvfb server for tests that open a real window.

#include <sys/types.h>

#include <string>

namespace lb::test {

/// An Xvfb server on a free display number, stopped when the object goes away.
class VirtualDisplay {
public:
    /// Starts the server and connects to it; name() is empty when that failed (no Xvfb).
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// The display's name (":N"), empty when no server could start.
    const std::string& name() const { return m_name; }

    /// Sends WM_DELETE_WINDOW to every top-level window that takes it, as a window manager's
    /// close button does. Returns how many windows were asked.
    int CloseWindows();

private:
    void Stop();

    pid_t m_pid = -1;
    void* m_display = nullptr;  // the Xlib connection (Display*)
    std::string m_name;
};

}  // namespace lb::test
