#pragma once
// PopupCombo: the combo popup's texts.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lb {

class Text;

/// Shows the combo count and the move's clear score; hides its container 1 s after its first
/// showing.
class PopupCombo : public Component {
public:
    /// The combo number and the clear score (scene).
    Ref<Text> m_textCombo;
    Ref<Text> m_textScore;

    void Start() override;
    /// Fills the texts.
    void SetCombo(int combo, int score);
};

}  // namespace lb
