/*
 * Wraps a sprite's pixels in a temporary SDL surface and has SDL_image encode it to disk.
 */
#include "engine/platform/sdl/SpritePng.h"

#include <SDL.h>
#include <SDL_image.h>

namespace lb::sdl {

bool SaveSpritePng(const Sprite& s, const std::filesystem::path& path) {
    // The surface borrows `s.rgba` without copying it, so freeing the surface leaves the sprite's
    // pixels alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(s.rgba.data()), s.width, s.height,
                                           32, s.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace lb::sdl
