#pragma once
// InputSystem: the primary pointer and the back key, fed by the platform or by tests.

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"

namespace lb {

/// Pointer and back-key state of the current frame. Backends and tests queue events; the
/// frame loop applies them at the start of each frame, at most one press or release a frame so
/// that a quick tap still shows as down in one frame and up in a later one.
class InputSystem {
public:
    // Event injection (platform backends, the drive protocol, tests). Screen pixels, y down.
    void QueuePointerDown(Vec2 screen);
    void QueuePointerMove(Vec2 screen);
    void QueuePointerUp();
    void QueueBackKey();

    /// Sends back presses to `onBack` instead of this frame's state until removed; the last
    /// added capture takes them. Returns the id to remove it with.
    int AddBackCapture(std::function<void()> onBack);
    void RemoveBackCapture(int id);

    /// Applies queued events to this frame's state; called by the frame loop.
    void BeginFrame();

    /// Pointer button 0 went down in this frame.
    bool GetMouseButtonDown(int button) const { return button == 0 && m_down; }
    /// Pointer button 0 is held.
    bool GetMouseButton(int button) const { return button == 0 && m_held; }
    /// Pointer button 0 went up in this frame.
    bool GetMouseButtonUp(int button) const { return button == 0 && m_up; }
    /// The pointer's screen position in pixels, y up from the bottom (engine convention).
    Vec3 mousePosition() const { return {m_position.x, m_position.y, 0}; }
    /// The back key (Escape, Android back) went down / up in this frame.
    bool GetBackKeyDown() const { return m_backDown; }
    bool GetBackKeyUp() const { return m_backUp; }

    bool multiTouchEnabled() const { return m_multiTouch; }
    void SetMultiTouchEnabled(bool on) { m_multiTouch = on; }
    /// Screen height in pixels, to turn y-down event coordinates into y-up positions.
    void SetScreenHeight(float h) { m_screenHeight = h; }

private:
    enum class Kind { Down, Move, Up, Back };
    struct Event {
        Kind kind;
        Vec2 screen;
    };
    std::deque<Event> m_queue;
    std::vector<std::pair<int, std::function<void()>>> m_backCaptures;
    int m_nextCaptureId = 1;
    Vec2 m_position;
    bool m_down = false, m_held = false, m_up = false;
    bool m_backDown = false, m_backUp = false, m_backPending = false;
    bool m_multiTouch = true;
    float m_screenHeight = 960;
};

/// Static access to the running engine's input, spelled as game code expects.
struct Input {
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec3 mousePosition();
    static bool GetBackKeyDown();
    static bool GetBackKeyUp();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);
};

}  // namespace lb
