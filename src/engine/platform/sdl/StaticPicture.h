#pragma once
// StaticPicture: the window as drawn up to its static layer, kept tile by tile.

#include <cstdint>
#include <vector>

#include <SDL.h>

namespace lb::sdl {

/// A copy of the window's pixels as they were after its static layer (backgrounds, panels,
/// empty cells) was drawn, in tiles that each either hold that layer or not yet. Frames that
/// draw only what changed start each changed rectangle from it; where a tile does not hold
/// the layer, the frame draws the layer there afresh and keeps it, so that after the layer
/// changes the picture fills in again as frames go, with no whole frame drawn for it.
class StaticPicture {
public:
    StaticPicture() = default;
    ~StaticPicture();
    StaticPicture(const StaticPicture&) = delete;
    StaticPicture& operator=(const StaticPicture&) = delete;

    /// Makes the picture the size and format of `window`; when it changes, no tile holds
    /// anything. False when there is no picture to keep.
    bool Fit(const SDL_Surface* window);
    /// No tile holds the layer any more (it changed).
    void Forget();
    /// Frees the picture (low memory), answering the bytes it held; Fit makes it again.
    size_t Release();
    /// The tiles `r` touches no longer hold the layer (it changed there).
    void Forget(const SDL_Rect& r);
    /// Copies `r` of the window (drawn up to its static layer there) into the picture: every
    /// tile whose part inside `bounds` lies in `r` then holds the layer.
    void Keep(SDL_Surface* window, const SDL_Rect& r, const SDL_Rect& bounds);
    /// True when every tile `r` touches holds the layer.
    bool Holds(const SDL_Rect& r) const;
    /// Copies `r` of the picture onto the window.
    void Show(SDL_Surface* window, const SDL_Rect& r) const;
    /// `r` grown outwards to whole tiles, kept inside `bounds`.
    SDL_Rect ToTiles(const SDL_Rect& r, const SDL_Rect& bounds) const;

    static constexpr int kTile = 32;

private:
    struct TileRange {
        int c0, c1, r0, r1;  // first and last column and row, inclusive
    };
    /// The tiles `r` touches.
    TileRange Tiles(const SDL_Rect& r) const;

    SDL_Surface* m_surface = nullptr;
    std::vector<uint8_t> m_holds;  // a flag a tile, row by row
    int m_cols = 0, m_rows = 0;
};

}  // namespace lb::sdl
