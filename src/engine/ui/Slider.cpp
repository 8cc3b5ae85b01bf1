/*
 * Converts pointer positions to a value and shows it with the handle and fill. Presses and drags
 * both pass through SetFromScreen to SetValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace lb {

void Slider::SetValue(float value) {
    // Clamped before comparing, so dragging on past an end runs no more handlers.
    const float v = Mathf::Clamp01(value);
    if (v == m_value)
        return;
    m_value = v;
    Show();
    onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = Mathf::Clamp01(value);
    Show();
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable())
        SetFromScreen(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable())
        SetFromScreen(data.position);
}

void Slider::SetFromScreen(Vec2 screen) {
    const Camera* cam = Camera::main();
    RectTransform* rt = rectTransform();
    if (!cam || !rt)
        return;
    const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    const Vec2 local = transform()->InverseTransformPoint({world.x, world.y});
    const Rect r = rt->rect();
    // The rectangle is in local space: with x -100 and width 200, a local x of 50 gives 0.75. The
    // lower bound of 1 prevents division by zero.
    SetValue((local.x - r.x) / std::max(1.0f, r.width));
}

void Slider::Show() {
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    const Rect r = rt->rect();
    if (RectTransform* handle = handleRect.get()) {
        handle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // Measured from the centre: the same track at 0.75 puts the handle at 50.
        handle->SetAnchoredPosition({r.x + m_value * r.width - r.center().x, 0});
    }
    if (Image* fill = fillImage.get())
        fill->SetFillAmount(m_value);
}

}  // namespace lb
