#pragma once
// Pointer handler interfaces: components implement them to receive presses, clicks and drags
// from the EventSystem.

#include "engine/math/Vec.h"

namespace lb {

class GameObject;

/// What the EventSystem knows about the pointer when it calls a handler.
struct PointerEventData {
    /// Pointer position in screen pixels, y up.
    Vec2 position;
    /// Where the pointer went down.
    Vec2 pressPosition;
    /// Movement since the previous frame, in pixels.
    Vec2 delta;
    /// The object that received the press, or null.
    GameObject* pointerPress = nullptr;
    /// True once the pointer moved beyond the drag threshold during this press.
    bool dragging = false;
};

/// Receives the press on the topmost ray-cast hit (or its nearest ancestor with a handler).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// Runs when the pointer goes down over this object.
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

/// Receives the release of a press it received, wherever the pointer is.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// Runs when the pointer goes up after pressing this object.
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

/// Receives a click: press and release over the same object without a drag.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Runs when a press on this object is released over it without dragging.
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

/// Receives the drag of a press that started over it.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// Runs once when the pointer passes the drag threshold.
    virtual void OnBeginDrag(PointerEventData& /*data*/) {}
    /// Runs each frame the pointer moves while dragging.
    virtual void OnDrag(PointerEventData& data) = 0;
    /// Runs when the pointer goes up after a drag.
    virtual void OnEndDrag(PointerEventData& /*data*/) {}
};

}  // namespace lb
