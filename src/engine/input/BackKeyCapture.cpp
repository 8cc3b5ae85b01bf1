/*
 * Ties a place in the input system's capture list to the component's enabled state.
 */
#include "engine/input/BackKeyCapture.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/InputSystem.h"

namespace lb {

void BackKeyCapture::OnEnable() {
    // The callback looks the component up at each press, so a null Ref is skipped.
    Ref<BackKeyCapture> self(this);
    m_id = Engine::Get().input().AddBackCapture([self] {
        if (auto* capture = self.get(); capture && capture->onBack)
            capture->onBack();
    });
}

void BackKeyCapture::OnDisable() {
    // Ids start at 1, so 0 stands for not registered.
    if (m_id && Engine::Exists())
        Engine::Get().input().RemoveBackCapture(m_id);
    m_id = 0;
}

}  // namespace lb
