#pragma once
// GameLayout: where the game scene puts things on the reference canvas (640 x 1136), in world
// units (origin at the centre, y up). Other screen shapes move and grow the top bar, the
// board and the piece area from here (PlayAreaLayout).

#include "engine/math/Vec.h"

namespace lb::game {

/// The scene's registered name.
inline constexpr const char* kGameSceneName = "GameScene";

inline constexpr int kBoardSize = 8;
inline constexpr float kCellSize = 66;
inline constexpr float kCellPitch = 70;
/// The board's centre; the board spans 560 units around it.
inline constexpr Vec2 kBoardCentre{0, 60};
inline constexpr float kBoardPanelSize = kBoardSize * kCellPitch + 28;

/// The three slots' centres and touch areas.
inline constexpr float kSlotY = -385;
inline constexpr float kSlotX[3] = {-200, 0, 200};
inline constexpr Vec2 kSlotSize{200, 170};
inline constexpr float kSlotPieceScale = 0.48f;
/// The hint button: its centre on the reference canvas (kept at that distance from the
/// bottom right corner on every shape) and its diameter.
inline constexpr Vec2 kHintButtonPos{256, -516};
inline constexpr float kHintButtonSize = 64;
/// Where the drag holder waits while hidden.
inline constexpr Vec2 kHolderParked{0, -400};

/// The top bar: as wide as the screen, this high, its centre here.
inline constexpr const char* kTopBarName = "TopBar";
inline constexpr Vec2 kTopBarSize{640, 90};
inline constexpr float kTopBarY = 515;
/// The piece area, holding the three slots.
inline constexpr const char* kPieceAreaName = "PieceArea";

inline constexpr Vec2 kScorePos{0, 492};
inline constexpr Vec2 kBestPos{-236, 520};

// Draw layers (nested canvases' sorting orders) above the board.
inline constexpr int kRemovedLayer = 3;
inline constexpr int kHolderLayer = 5;
// The combo panel under the floating score: the score a clear makes is never hidden.
inline constexpr int kComboLayer = 6;
inline constexpr int kScoreLabelLayer = 7;
inline constexpr int kPopupLayer = 10;

/// The world centre of cell (col, row).
constexpr Vec2 CellCentre(int col, int row) {
    return {kBoardCentre.x + (float(col) - (kBoardSize - 1) / 2.0f) * kCellPitch,
            kBoardCentre.y + (float(row) - (kBoardSize - 1) / 2.0f) * kCellPitch};
}

}  // namespace lb::game
