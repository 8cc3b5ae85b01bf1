/*
 * Loads a whole file through SDL_RWops into one string, checking its reported size against the
 * limit before allocating or reading, so unknown, oversized and short files all give none.
 */
#include "engine/platform/sdl/SdlAssetReader.h"

#include <SDL.h>

namespace lb::sdl {

std::optional<std::string> ReadThroughRWops(const std::string& path, std::uintmax_t maxBytes) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw)
        return std::nullopt;
    const Sint64 size = SDL_RWsize(rw);
    std::optional<std::string> out;
    if (size >= 0 && std::uintmax_t(size) <= maxBytes) {
        std::string text(size_t(size), '\0');
        // An empty file skips the read and gives an empty string, not none.
        if (size == 0 || SDL_RWread(rw, text.data(), 1, text.size()) == text.size())
            out = std::move(text);
    }
    SDL_RWclose(rw);
    return out;
}

}  // namespace lb::sdl
