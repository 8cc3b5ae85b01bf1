#pragma once
// ReadOnlyNotice: tells the player once that progress cannot be saved on this device.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lb {

class CanvasGroup;

/// On the title: when the stored settings could only be read (a read-only folder or file),
/// fades `group` in the first time the title shows, holds it, fades it out and never shows it
/// again in this scene. Hidden otherwise.
class ReadOnlyNotice : public Component {
public:
    Ref<CanvasGroup> group;

    static constexpr float kFadeIn = 0.4f, kHold = 6.0f, kFadeOut = 0.8f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool m_shown = false;  // it has appeared (and will not again)
    float m_time = -1;     // seconds since it appeared; below 0 while not showing
};

}  // namespace lb
