/*
 * Runs a private X server as a child process and talks to it over one Xlib connection. The
 * constructor tries display numbers until it can connect, and only then sets the name;
 * CloseWindows works through that connection. The destructor closes the connection first and then
 * stops the child, because Xlib by default ends the whole program when it uses a connection whose
 * server has gone.
 */
#include "drive/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace lb::test {

namespace {
Display* Dpy(void* d) {
    return static_cast<Display*>(d);
}
}  // namespace

VirtualDisplay::VirtualDisplay() {
    for (int attempt = 0; attempt < 20 && !m_display; ++attempt) {
        // Numbers run from 200 to 899 and start from the process id, so parallel tests tend to
        // differ: pid 1000 tries 500, then 537.
        const int number = 200 + int((getpid() + attempt * 37) % 700);
        if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
            continue;
        const std::string name = ":" + std::to_string(number);
        m_pid = fork();
        if (m_pid == 0) {
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "800x1100x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            // Reached only when exec fails; _exit keeps the child from running the parent's exit
            // handlers or flushing its copied buffers.
            _exit(127);
        }
        for (int i = 0; i < 100 && !m_display; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            m_display = XOpenDisplay(name.c_str());
        }
        if (m_display)
            m_name = name;
        else
            Stop();
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (m_display)
        XCloseDisplay(Dpy(m_display));
    Stop();
}

void VirtualDisplay::Stop() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    // With -1 here a second Stop does nothing.
    m_pid = -1;
}

int VirtualDisplay::CloseWindows() {
    Display* d = Dpy(m_display);
    if (!d)
        return 0;
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count))
        return 0;
    int asked = 0;
    for (unsigned i = 0; i < count; ++i) {
        Atom* list = nullptr;
        int n = 0;
        bool takesDelete = false;
        if (XGetWMProtocols(d, children[i], &list, &n)) {
            for (int k = 0; k < n; ++k)
                takesDelete = takesDelete || list[k] == del;
            XFree(list);
        }
        if (!takesDelete)
            continue;
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = children[i];
        ev.xclient.message_type = protocols;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = long(del);
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, children[i], False, NoEventMask, &ev);
        ++asked;
    }
    if (children)
        XFree(children);
    // Xlib buffers requests, so without the flush the messages might still be waiting here when
    // the caller expects the window to close.
    XFlush(d);
    return asked;
}

}  // namespace lb::test
