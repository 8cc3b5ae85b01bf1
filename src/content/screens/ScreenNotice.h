#pragma once
// ScreenNotice: a short message over the screen, for what the player must be told now.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lb {
class CanvasGroup;
class Text;
class Transform;
}  // namespace lb

namespace lb::screens {

/// A pill with one line of text that fades in, stays a few seconds and fades out. While it
/// exists it is the device's URL failure handler: a link that cannot be opened says so here.
class ScreenNotice : public Component {
public:
    Ref<Text> m_text;
    Ref<CanvasGroup> m_group;

    /// Shows `text` (already in the player's language) for `seconds`.
    void Show(const std::string& text, float seconds = 3);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float m_left = 0, m_shown = 0, m_for = 0;
};

/// The notice, on top of everything under `canvas`, hidden until shown.
ScreenNotice* AddScreenNotice(Transform* canvas);

}  // namespace lb::screens
