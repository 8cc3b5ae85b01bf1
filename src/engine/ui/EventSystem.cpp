/*
 * Turns the mouse state into handler calls on UI objects and passes typed text to one focused
 * field. Update runs Press, Move and Release in that order, so a press and release seen in the
 * same frame still make a full click. The three share the pressed object, the drag object, the
 * event data and two flags; Release and CancelPress both end the press by clearing the objects and
 * flags. The objects are held as Refs and fetched again between calls, because a handler may
 * destroy them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"

namespace lb {

namespace {

// Disabled or inactive components do not count, so the search for a handler goes on past them to
// an ancestor.
template <class I>
bool HasLive(const GameObject* o) {
    for (const auto& c : o->components())
        if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get()))
            return true;
    return false;
}

bool HasPointerHandler(const GameObject* o) {
    return HasLive<IPointerDownHandler>(o) || HasLive<IPointerUpHandler>(o) ||
           HasLive<IPointerClickHandler>(o) || HasLive<IDragHandler>(o);
}

// The object at or above `o` that handles the pointer, or null.
template <class Pred>
GameObject* FindUp(GameObject* o, Pred has) {
    for (; o; o = o->parent())
        if (has(o))
            return o;
    return nullptr;
}

// Calls `fn` on each live, enabled component of `o` implementing I. The list is copied as
// Refs first, so handlers may add or destroy components (or the object) safely.
template <class I, class Fn>
void Send(GameObject* o, Fn fn) {
    if (!o)
        return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : o->components())
        if (dynamic_cast<I*>(c.get()))
            targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled())
            fn(*dynamic_cast<I*>(c));
    }
}

}  // namespace

EventSystem* EventSystem::current() {
    return FindObjectOfType<EventSystem>();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 p) const {
    std::vector<Graphic*> out;
    GraphicRaycaster::RaycastAll(Engine::Get(), p, out);
    return out;
}

bool EventSystem::IsPointerOverGameObject() const {
    return !RaycastAll(Input::mousePosition().xy()).empty();
}

void EventSystem::SetFocusedField(InputField* field) {
    InputField* old = m_focused.get();
    if (old == field)
        return;
    // Stored before the fields are told. ActivateInputField calls back into this method and stops
    // at the equality test above; DeactivateInputField finds that it no longer holds the focus and
    // does not call back.
    m_focused = field;
    if (old)
        old->DeactivateInputField();
    if (field) {
        field->ActivateInputField();
        if (!field->isFocused())
            m_focused.reset();  // it refused (not interactable)
    }
}

void EventSystem::SendText(std::string_view utf8) {
    if (InputField* f = m_focused.get())
        f->InsertText(utf8);
}
void EventSystem::SendBackspace() {
    if (InputField* f = m_focused.get())
        f->Backspace();
}
void EventSystem::SendSubmit() {
    if (InputField* f = m_focused.get())
        f->Submit();
}

void EventSystem::Update() {
    const Vec2 pos = Input::mousePosition().xy();
    // With several event systems loaded, only the current one takes new presses.
    if (Input::GetMouseButtonDown(0) && current() == this)
        Press(pos);
    // The release frame counts too, so the last movement is held against the drag threshold before
    // Release decides on a click.
    if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))
        Move(pos);
    if (Input::GetMouseButtonUp(0))
        Release(pos);
}

void EventSystem::OnDisable() {
    CancelPress();
}

void EventSystem::Press(Vec2 position) {
    // A press still held ends first, so its object gets its up call before the state is
    // overwritten.
    CancelPress();
    m_data = PointerEventData{};
    m_data.position = m_data.pressPosition = position;
    const std::vector<Graphic*> hits = RaycastAll(position);
    GameObject* top = hits.empty() ? nullptr : hits.front()->gameObject();
    GameObject* target = FindUp(top, HasPointerHandler);
    m_press = target;
    // Searched apart from the press target: for a button without drag handling inside an object
    // that handles drags, the button takes the press and the outer object the drag.
    m_drag = FindUp(top, HasLive<IDragHandler>);
    m_clickEligible = target != nullptr;
    m_dragStarted = false;
    m_data.pointerPress = target;

    // A press on anything but the focused field ends its editing.
    InputField* pressedField = target ? target->GetComponent<InputField>() : nullptr;
    if (m_focused && m_focused.get() != pressedField)
        SetFocusedField(nullptr);

    Send<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(m_data); });
}

void EventSystem::Move(Vec2 position) {
    if (!m_press && !m_drag)
        return;
    m_data.delta = position - m_data.position;
    m_data.position = position;
    const float t = static_cast<float>(pixelDragThreshold);
    // Measured from the press position, not the last one. With a threshold of 10, a move of (6, 8)
    // gives 100, which is not more than 100, so a click stays possible; (7, 8) gives 113 and
    // starts a drag. Even without a drag handler the click is then lost, and moving back does not
    // restore it.
    if (!m_data.dragging && (position - m_data.pressPosition).SqrMagnitude() > t * t) {
        m_data.dragging = true;
        m_clickEligible = false;
        if (GameObject* d = m_drag.get()) {
            m_dragStarted = true;
            Send<IDragHandler>(d, [&](IDragHandler& h) { h.OnBeginDrag(m_data); });
        }
    }
    // This can follow OnBeginDrag within the same call, so the movement that crossed the threshold
    // is delivered as well. A still pointer sends nothing.
    if (m_dragStarted && (m_data.delta.x != 0 || m_data.delta.y != 0))
        Send<IDragHandler>(m_drag.get(), [&](IDragHandler& h) { h.OnDrag(m_data); });
}

void EventSystem::Release(Vec2 position) {
    m_data.position = position;
    GameObject* pressed = m_press.get();
    Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
    // The press object is tested again because the up handler may have destroyed it. The new ray
    // cast compares handling objects, not graphics, so pressing a button's background and
    // releasing on its label still counts as a click, provided the label has no handler of its
    // own.
    if (m_clickEligible && m_press) {
        const std::vector<Graphic*> hits = RaycastAll(position);
        GameObject* top = hits.empty() ? nullptr : hits.front()->gameObject();
        if (FindUp(top, HasPointerHandler) == m_press.get())
            Send<IPointerClickHandler>(m_press.get(),
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(m_data); });
    }
    if (m_dragStarted)
        Send<IDragHandler>(m_drag.get(), [&](IDragHandler& h) { h.OnEndDrag(m_data); });
    m_press.reset();
    m_drag.reset();
    m_clickEligible = m_dragStarted = false;
}

// Ends a press as Release does but without a click. The up call, and the end call of a begun drag,
// are still sent, so handlers are not left in a pressed or dragging state. With no press held it
// sends nothing.
void EventSystem::CancelPress() {
    if (GameObject* pressed = m_press.get())
        Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
    if (m_dragStarted)
        Send<IDragHandler>(m_drag.get(), [&](IDragHandler& h) { h.OnEndDrag(m_data); });
    m_press.reset();
    m_drag.reset();
    m_clickEligible = m_dragStarted = false;
}

}  // namespace lb
