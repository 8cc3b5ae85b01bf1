/*
 * Turns the bytes of a picture file into a sprite of RGBA pixels, or returns null with the reason
 * in `error`. Checks on the declared format and size come before SDL_image decodes anything; the
 * decoded surface is then converted to one fixed pixel layout and copied into the sprite.
 */
#include "engine/platform/sdl/SdlPictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/render/PictureSize.h"

namespace lb::sdl {

std::shared_ptr<Sprite> SdlPictureDecoder::Decode(std::span<const uint8_t> bytes, std::string name,
                                                  std::string& error) {
    if (bytes.empty()) {
        error = "no data";
        return nullptr;
    }
    // Only formats whose declared size can be checked first: SDL_image allocates whatever a
    // header asks for, and these bytes come from outside.
    const auto declared = DeclaredPictureSize(bytes);
    if (!declared) {
        error = "not a PNG or JPEG picture";
        return nullptr;
    }
    if (!PictureSizeAllowed(*declared)) {
        error = "picture too large or empty (" + std::to_string(declared->width) + " x " +
                std::to_string(declared->height) + ")";
        return nullptr;
    }
    // SDL takes the length as an int, so a larger count would not survive the cast below.
    if (bytes.size() > size_t(INT32_MAX)) {
        error = "picture file too large";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // SDL_image closes `rw` even when loading fails, so no path here has to.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, /*freesrc=*/1) : nullptr;
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    // RGBA32 means the bytes lie as R, G, B, A in memory on either byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    auto sprite = Sprite::Blank(std::move(name), rgba->w, rgba->h);
    const size_t rowBytes = size_t(rgba->w) * 4;
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be wider than its pixels, while the sprite's
    // rows are written without gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(sprite->rgba.data() + size_t(y) * rowBytes,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return sprite;
}

}  // namespace lb::sdl
