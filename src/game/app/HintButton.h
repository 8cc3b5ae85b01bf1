#pragma once
// HintButton: the play state's hint control and the placement it shows on the board.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/board/HintSolver.h"

namespace lb {

class AudioClip;
class Button;
class CanvasGroup;
class Image;
class Text;

/// The hint button of the play state. It shows the stored `Hint` count; a tap spends one
/// hint (stored at once) and outlines the hint solver's placement on the board in the
/// piece's colour for `m_showSeconds`, with a sound. With no hint left it is greyed and a tap
/// runs `m_onEmpty` (which says how to get one); a tap while a hint is still shown, while no game
/// is playing or when nothing fits spends nothing.
class HintButton : public Component {
public:
    /// The button, its count label and the group that greys it (scene).
    Ref<Button> m_button;
    Ref<Text> m_textCount;
    Ref<CanvasGroup> m_group;
    /// The sound of a shown hint (scene).
    std::shared_ptr<AudioClip> m_sound;
    /// How long a hint stays on the board.
    float m_showSeconds = 2.0f;
    /// The greyed button's opacity.
    float m_greyAlpha = 0.4f;
    /// Runs when the button is tapped without a hint left: tells the player how to get one
    /// (scene; may be empty).
    std::function<void()> m_onEmpty;

    /// Takes the button's taps.
    void Start() override;
    /// Keeps the count and the greyed look up to date; a move on the board hides the hint.
    void Update() override;

    /// A tap on the button.
    void OnClickHint();
    /// True while a placement is outlined on the board.
    bool showing() const { return !m_outlines.empty(); }

private:
    void Show(const HintMove& move);
    void Hide();
    void Refresh();
    /// The outline's opacity `t` seconds into its showing.
    float OutlineAlpha(float t) const;

    int m_shownCount = -1;
    uint64_t m_boardAtShow = 0;
    float m_shownFor = 0;
    std::vector<Ref<Image>> m_outlines;
};

}  // namespace lb
