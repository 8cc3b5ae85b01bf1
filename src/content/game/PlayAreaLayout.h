#pragma once
// PlayAreaLayout: fits the play state's top bar, board and piece area to the screen's shape.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace lb {
class GameManager;
class RectTransform;
}  // namespace lb

namespace lb::game {

/// Where the play state's parts go on a canvas, in world units (origin at the centre).
struct PlayLayout {
    /// The board's and the piece area's scale: 1 on the reference canvas, more where the
    /// screen is wider (they grow until the height is used), never wider than the screen.
    float scale = 1;
    float barY = 515;    ///< the top bar's centre
    float boardY = 60;   ///< the board's centre
    float slotY = -385;  ///< the piece area's centre
};

/// The layout on a canvas of `canvas` size whose top and bottom `insets` (world units) lie
/// outside the safe area. The reference canvas gives the reference layout (GameLayout.h);
/// spare height is shared out between the gaps above, between and below the parts; the
/// positions are whole units.
PlayLayout ComputePlayLayout(Vec2 canvas, float insetTop = 0, float insetBottom = 0);

/// Lays the play state out at the end of its first frame and again whenever the canvas or
/// the safe area changes, below the banner the advertising controller shows at the top (a turned
/// device, a resized window); the board's tile bounds, which the pointer is mapped with, are then
/// measured again.
class PlayAreaLayout : public Component {
public:
    Ref<RectTransform> m_canvas;
    Ref<RectTransform> m_topBar;
    Ref<RectTransform> m_board;
    Ref<RectTransform> m_pieceArea;
    /// The combo popup's card, kept over the board.
    Ref<RectTransform> m_combo;
    Ref<GameManager> m_gameManager;

    /// Lays out for the canvas as it is now.
    void Apply();
    void Start() override;
    void LateUpdate() override;

private:
    int m_bannerPixels = 0;
    Vec2 m_laidOutFor{};
    Vec2 m_insets{};
};

}  // namespace lb::game
