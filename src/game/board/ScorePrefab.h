#pragma once
// ScorePrefab: the floating score label shown on a cell when lines clear.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lb {

class Text;

/// The floating "+N" label; its container (the cell's score holder) hides m_delayTime
/// seconds after the label's first showing.
class ScorePrefab : public Component {
public:
    /// Seconds the label is shown before its container hides (scene).
    float m_delayTime = 0.6f;
    /// The label's text (may be absent).
    Ref<Text> m_textScore;

    /// Starts the hide timer on the first showing.
    void Start() override;
    /// Writes "+N" with the locale's digit grouping.
    void SetScore(int score);
};

}  // namespace lb
