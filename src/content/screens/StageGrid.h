#pragma once
// StageGrid: how the stage map lays a map's stage buttons out in the room it has.

#include "engine/math/Vec.h"

namespace lb::screens {

/// The stage map's room around the grid, in canvas units: the header above it, a margin under
/// it and at each side.
inline constexpr float kStageMapHeader = 150;
inline constexpr float kStageMapFoot = 40;
inline constexpr float kStageMapSide = 20;

/// A grid of stage buttons: `columns` across, rows as the count needs, each button at `scale`
/// times its own size (60 x 72 units, 66 x 82 apart at scale 1), filled row by row from the top
/// left, centred on the room's middle.
struct StageGrid {
    int columns = 1;
    int rows = 1;
    float scale = 1;

    /// The buttons' pitch at this scale.
    Vec2 pitch() const;
    /// The size the grid takes.
    Vec2 size() const;
    /// The centre of button `n` from the grid's middle.
    Vec2 Centre(int n) const;
};

/// The grid of `count` buttons that fits `room` with the largest buttons (each at most a
/// quarter of the room's shorter side); of grids with buttons as large, the one with the
/// fewest empty places, then the wider.
StageGrid StageGridFor(int count, Vec2 room);

}  // namespace lb::screens
