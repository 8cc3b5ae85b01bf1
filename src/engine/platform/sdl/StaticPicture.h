#pragma once
// StaticPicture: the pixels of the window as drawn up to its static layer.

#include <cstddef>

#include <SDL.h>

namespace lb::sdl {

/// A copy of the window's pixels as they were after its static layer (backgrounds, panels,
/// empty cells) was drawn. Which parts of it hold that layer is the FramePlanner's record
/// (StaticTiles); this holds the pixels.
class StaticPicture {
public:
    StaticPicture() = default;
    ~StaticPicture();
    StaticPicture(const StaticPicture&) = delete;
    StaticPicture& operator=(const StaticPicture&) = delete;

    /// Makes the picture the size and format of `window`, setting `remade` when it had to be
    /// made anew (it then holds nothing). False when there is no picture to keep.
    bool Fit(const SDL_Surface* window, bool& remade);
    /// Copies `r` of the window into the picture; false when that failed.
    bool Keep(SDL_Surface* window, const SDL_Rect& r);
    /// Copies `r` of the picture onto the window.
    void Show(SDL_Surface* window, const SDL_Rect& r) const;
    /// Frees the picture (low memory), answering the bytes it held; Fit makes it again.
    size_t Release();

private:
    SDL_Surface* m_surface = nullptr;
};

}  // namespace lb::sdl
