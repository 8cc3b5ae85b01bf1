#pragma once
// TopBarFit: keeps the play state's score and best score apart on a top bar of any width.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lb {
class RectTransform;
class Text;
}  // namespace lb

namespace lb::game {

/// On the top bar. Whenever a number or the bar's width changes, fits each text's box to what
/// it draws: the best score (left aligned, its left edge kept) and its label take the width of
/// their text, the best score stepping its font size down past a most width where the score
/// needs the room; the score stays centred, its box as wide as the room between the best
/// score's side and the pause button allows on both sides, and its font steps down until the
/// number fits that box. The numbers are drawn as the game writes them.
class TopBarFit : public Component {
public:
    Ref<Text> m_score;
    Ref<Text> m_best;
    Ref<Text> m_bestLabel;
    /// The button at the bar's right end; the score keeps clear of it.
    Ref<RectTransform> m_pause;

    void Start() override;
    void LateUpdate() override;
    /// Fits the texts as they are now.
    void Fit();

private:
    // The sizes the texts were built with: the most they are drawn at.
    float m_scoreFont = 0, m_bestFont = 0, m_scoreWidth = 0;
    float m_bestLeft = 0, m_labelLeft = 0;
    // What the last fit was for.
    std::string m_fitScore, m_fitBest;
    float m_fitBarWidth = -1, m_fitPauseLeft = 0;
};

}  // namespace lb::game
