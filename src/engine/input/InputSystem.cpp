/*
 * Turns queued pointer and back-key events into state that holds for one frame. The Queue calls
 * only append; BeginFrame clears the one-frame flags, then takes events in order until one has to
 * wait for a later frame. The static Input functions forward to the running engine's instance, so
 * they need an engine.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

namespace lb {

void InputSystem::QueuePointerDown(Vec2 screen) {
    m_queue.push_back({Kind::Down, screen});
}
void InputSystem::QueuePointerMove(Vec2 screen) {
    m_queue.push_back({Kind::Move, screen});
}
void InputSystem::QueuePointerUp() {
    m_queue.push_back({Kind::Up, {}});
}
void InputSystem::QueueBackKey() {
    m_queue.push_back({Kind::Back, {}});
}

int InputSystem::AddBackCapture(std::function<void()> onBack) {
    const int id = m_nextCaptureId++;
    m_backCaptures.emplace_back(id, std::move(onBack));
    return id;
}

void InputSystem::RemoveBackCapture(int id) {
    std::erase_if(m_backCaptures, [id](const auto& c) { return c.first == id; });
}

void InputSystem::BeginFrame() {
    std::function<void()> captured;  // run after the queue, as it may change the captures
    m_down = m_up = false;
    m_backDown = false;
    m_backUp = false;
    if (m_backPending) {  // a back key pressed last frame is released in this one
        m_backUp = true;
        m_backPending = false;
    }
    // Flips y: with a height of 960, an event at y 100 lands at 860.
    auto toEngine = [this](Vec2 s) { return Vec2{s.x, m_screenHeight - s.y}; };
    // Moves apply freely; one press or release per frame, so each is seen by Update.
    while (!m_queue.empty()) {
        Event e = m_queue.front();
        if (e.kind == Kind::Move) {
            m_position = toEngine(e.screen);
        } else if (e.kind == Kind::Down) {
            // The event stays at the front and all behind it wait too, which keeps their order. A
            // down and an up queued together show as down in this frame and up in the next.
            if (m_down || m_up)
                break;
            // A second press while held is dropped and does not move the pointer.
            if (!m_held) {
                m_position = toEngine(e.screen);
                m_down = m_held = true;
            }
        } else if (e.kind == Kind::Up) {
            if (m_down || m_up)
                break;
            // A release with no press before it is dropped.
            if (m_held) {
                m_up = true;
                m_held = false;
            }
        } else if (!m_backCaptures.empty()) {
            if (captured)
                break;
            // A copy, so the callback may remove its own capture while it runs.
            captured = m_backCaptures.back().second;
        } else {
            // The release frame blocks a new press as well: two queued presses give down, up,
            // down, up over four frames.
            if (m_backDown || m_backUp)
                break;
            m_backDown = true;
            m_backPending = true;
        }
        m_queue.pop_front();
    }
    if (captured)
        captured();
}

bool Input::GetMouseButtonDown(int b) {
    return Engine::Get().input().GetMouseButtonDown(b);
}
bool Input::GetMouseButton(int b) {
    return Engine::Get().input().GetMouseButton(b);
}
bool Input::GetMouseButtonUp(int b) {
    return Engine::Get().input().GetMouseButtonUp(b);
}
Vec3 Input::mousePosition() {
    return Engine::Get().input().mousePosition();
}
bool Input::GetBackKeyDown() {
    return Engine::Get().input().GetBackKeyDown();
}
bool Input::GetBackKeyUp() {
    return Engine::Get().input().GetBackKeyUp();
}
bool Input::multiTouchEnabled() {
    return Engine::Get().input().multiTouchEnabled();
}
void Input::SetMultiTouchEnabled(bool on) {
    Engine::Get().input().SetMultiTouchEnabled(on);
}

}  // namespace lb
