#pragma once
// StaticTiles: which tiles of the kept static picture hold the window's static layer.

#include <cstdint>
#include <vector>

#include "engine/render/PixelRect.h"

namespace lb {

/// The window cut into square tiles, each of which either holds the static layer (the
/// picture kept of it is right there) or not yet. Frames that draw only what changed start a
/// changed rectangle from the picture where its tiles hold the layer; elsewhere they draw the
/// layer afresh, grown to whole tiles, and the picture keeps it from then on.
class StaticTiles {
public:
    static constexpr int kTile = 32;

    /// Sizes the grid for a `width` x `height` window; no tile holds anything afterwards.
    void Reset(int width, int height);
    /// No tile holds the layer any more (it changed).
    void Forget();
    /// The tiles `r` touches no longer hold the layer (it changed there).
    void Forget(const PixelRect& r);
    /// The layer was kept where `r` lies: every tile whose part inside `bounds` lies in `r`
    /// now holds it.
    void Hold(const PixelRect& r, const PixelRect& bounds);
    /// True when every tile `r` touches holds the layer.
    bool Holds(const PixelRect& r) const;
    /// `r` grown outwards to whole tiles, kept inside `bounds`.
    PixelRect ToTiles(const PixelRect& r, const PixelRect& bounds) const;

private:
    struct TileRange {
        int c0, c1, r0, r1;  // first and last column and row, inclusive
    };
    /// The tiles `r` touches.
    TileRange Tiles(const PixelRect& r) const;
    uint8_t& At(int row, int col) { return m_holds[size_t(row) * size_t(m_cols) + size_t(col)]; }

    std::vector<uint8_t> m_holds;  // a flag a tile, row by row
    int m_cols = 0, m_rows = 0;
};

}  // namespace lb
