#include "content/screens/StageGrid.h"

#include <algorithm>
#include <cmath>

namespace lb::screens {

namespace {
constexpr Vec2 kPitch{66, 82};
}  // namespace

Vec2 StageGrid::pitch() const {
    return kPitch * scale;
}

Vec2 StageGrid::size() const {
    return {pitch().x * float(columns), pitch().y * float(rows)};
}

Vec2 StageGrid::Centre(int n) const {
    const int col = n % columns, row = n / columns;
    return {(float(col) - float(columns - 1) / 2) * pitch().x,
            (float(rows - 1) / 2 - float(row)) * pitch().y};
}

StageGrid StageGridFor(int count, Vec2 room) {
    count = std::max(1, count);
    // A button takes at most a quarter of the room's shorter side: a map of few stages gets
    // large buttons, not a screen of one.
    const float largest = std::min(room.x, room.y) / (4 * kPitch.y);
    StageGrid best;
    best.scale = 0;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const float scale = std::min(
            {room.x / (kPitch.x * float(columns)), room.y / (kPitch.y * float(rows)), largest});
        // Of grids with buttons of one size (the largest, where the room is wide), the one with
        // the fewest empty places in its last row, then the wider one, which reads as rows.
        const int empty = columns * rows - count;
        const bool same = std::abs(scale - best.scale) < 1e-3f;
        if ((!same && scale > best.scale) || (same && empty <= best.columns * best.rows - count)) {
            best.columns = columns;
            best.rows = rows;
            best.scale = scale;
        }
    }
    best.scale = std::max(best.scale, 0.1f);
    return best;
}

}  // namespace lb::screens
