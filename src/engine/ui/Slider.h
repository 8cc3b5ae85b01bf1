#pragma once
// Slider: a value from 0 to 1 set by pressing or dragging along a track.

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace lb {

class Image;
class RectTransform;

/// A horizontal slider over its object's rectangle: a press or a drag puts the value where
/// the pointer is along the track, 0 at the left. The handle is moved to the value and the
/// fill image, when set, is filled to it.
class Slider : public Selectable, public IDragHandler {
public:
    /// Runs with the new value after each change.
    UiEvent<float> onValueChanged;
    /// Moved along the track to show the value (anchored at the track's centre).
    Ref<RectTransform> handleRect;
    /// Filled from the track's start to the value.
    Ref<Image> fillImage;

    float value() const { return m_value; }
    /// Sets the value (clamped to 0..1); handlers run when it changed.
    void SetValue(float value);
    /// Sets the value without running handlers.
    void SetValueWithoutNotify(float value);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void Start() override { Show(); }

private:
    void SetFromScreen(Vec2 screen);
    void Show();
    float m_value = 0;
};

}  // namespace lb
