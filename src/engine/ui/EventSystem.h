#pragma once
// EventSystem: turns the pointer into presses, clicks and drags on the UI, once per frame.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace lb {

class Graphic;
class InputField;

/// One per scene. Each Update reads the primary pointer: a press goes to the topmost ray-cast
/// hit (or its nearest ancestor with a pointer handler); its release goes to the same object;
/// a release over that object is a click unless the pointer moved more than
/// `pixelDragThreshold` since the press, which makes it a drag instead.
class EventSystem : public Component {
public:
    /// The event system of the loaded scenes, or null.
    static EventSystem* current();

    /// Pixels the pointer may move during a press before it counts as a drag.
    int pixelDragThreshold = 10;

    /// True when a ray-cast target of an active, enabled ray caster is under the pointer.
    bool IsPointerOverGameObject() const;
    /// Every ray-cast target under a screen point (pixels, y up), topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screenPixelsYUp) const;

    /// The object holding the current press, or null.
    GameObject* pressedObject() const { return m_press.get(); }
    /// The input field with the keyboard focus, or null.
    InputField* focusedField() const { return m_focused.get(); }
    /// Moves the keyboard focus (fields call this; null clears it). The previously focused
    /// field ends its editing.
    void SetFocusedField(InputField* field);

    /// Typed text from the platform, for the focused field.
    void SendText(std::string_view utf8);
    /// The backspace key, for the focused field.
    void SendBackspace();
    /// The enter key, for the focused field.
    void SendSubmit();

    void Update() override;
    void OnDisable() override;

private:
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);
    void CancelPress();

    Ref<GameObject> m_press;  // receives up and click
    Ref<GameObject> m_drag;   // receives the drag calls
    PointerEventData m_data;
    bool m_clickEligible = false;
    bool m_dragStarted = false;
    Ref<InputField> m_focused;
};

}  // namespace lb
