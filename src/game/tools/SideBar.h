#pragma once
// SideBar: the editor's zoom slider, driving the editor camera's orthographic size.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lb {

class Camera;

/// Moving the slider up zooms in: size 13 at 0, 5 at 1.
class SideBar : public Component {
public:
    Ref<Camera> m_camera;

    /// Sets the camera's orthographic size to 13 - 8 x value.
    void OnValueChange(float value);
};

}  // namespace lb
