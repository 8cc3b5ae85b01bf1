/*
 * Keeps one flag per 32-pixel tile, set by Hold, cleared by Forget and asked by Holds. Reset must
 * size the grid first, since without tiles the first two do nothing and Holds answers false. A
 * rectangle grown by ToTiles covers its tiles' parts inside the bounds, which is what Hold needs
 * to flag them.
 */
#include "engine/render/StaticTiles.h"

#include <algorithm>

namespace lb {

// The last pixel is x + w - 1, so x 0 with w 32 touches column 0 alone, while x 30 with w 4
// reaches column 1.
StaticTiles::TileRange StaticTiles::Tiles(const PixelRect& r) const {
    return {std::max(0, r.x / kTile), std::min(m_cols - 1, (r.x + r.w - 1) / kTile),
            std::max(0, r.y / kTile), std::min(m_rows - 1, (r.y + r.h - 1) / kTile)};
}

void StaticTiles::Reset(int width, int height) {
    // Rounds up so that a partial tile at the edge is counted: 540 pixels take 17 columns.
    m_cols = width > 0 ? (width + kTile - 1) / kTile : 0;
    m_rows = height > 0 ? (height + kTile - 1) / kTile : 0;
    m_holds.assign(size_t(m_cols) * size_t(m_rows), 0);
}

void StaticTiles::Forget() {
    std::fill(m_holds.begin(), m_holds.end(), uint8_t(0));
}

void StaticTiles::Forget(const PixelRect& r) {
    if (r.empty() || m_holds.empty())
        return;
    const auto [c0, c1, r0, r1] = Tiles(r);
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col)
            At(row, col) = 0;
}

void StaticTiles::Hold(const PixelRect& r, const PixelRect& bounds) {
    if (r.empty() || m_holds.empty())
        return;
    const auto [c0, c1, r0, r1] = Tiles(r);
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            // A tile counts as kept when all of it that can ever be drawn (inside the
            // bounds) was kept.
            const PixelRect part =
                PixelRect::Intersect({col * kTile, row * kTile, kTile, kTile}, bounds);
            // A partly covered tile keeps its old flag, as some of its pixels were not kept.
            if (part.empty() || PixelRect::Intersect(part, r) == part)
                At(row, col) = 1;
        }
}

bool StaticTiles::Holds(const PixelRect& r) const {
    if (r.empty() || m_holds.empty())
        return false;
    const auto [c0, c1, r0, r1] = Tiles(r);
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col)
            if (!m_holds[size_t(row) * size_t(m_cols) + size_t(col)])
                return false;
    return true;
}

PixelRect StaticTiles::ToTiles(const PixelRect& r, const PixelRect& bounds) const {
    const int x0 = std::max(0, r.x) / kTile * kTile, y0 = std::max(0, r.y) / kTile * kTile;
    // Rounds the far edge up: x 40 with w 10 becomes 32 to 64.
    const int x1 = (r.x + r.w + kTile - 1) / kTile * kTile;
    const int y1 = (r.y + r.h + kTile - 1) / kTile * kTile;
    const PixelRect out = PixelRect::Intersect({x0, y0, x1 - x0, y1 - y0}, bounds);
    return out.empty() ? r : out;
}

}  // namespace lb
