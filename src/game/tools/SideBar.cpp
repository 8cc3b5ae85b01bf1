/*
 * Turns the slider's value linearly into camera size: 0.5 gives 9.
 */
#include "game/tools/SideBar.h"

#include "engine/render/Camera.h"

namespace lb {

void SideBar::OnValueChange(float value) {
    if (Camera* camera = m_camera.get())
        camera->orthographicSize = 13 - 8 * value;
}

}  // namespace lb
