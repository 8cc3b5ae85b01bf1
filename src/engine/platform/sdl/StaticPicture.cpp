/*
 * Keeps one off-screen surface matching the window: Fit must succeed first, then Keep copies
 * window pixels in and Show copies them back to the same position.
 */
#include "engine/platform/sdl/StaticPicture.h"

namespace lb::sdl {

StaticPicture::~StaticPicture() {
    Release();
}

size_t StaticPicture::Release() {
    if (!m_surface)
        return 0;
    // Pitch covers row padding too, and must be read before the free.
    const size_t bytes = size_t(m_surface->pitch) * size_t(m_surface->h);
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    return bytes;
}

bool StaticPicture::Fit(const SDL_Surface* window, bool& remade) {
    remade = false;
    if (!window || !window->format)
        return false;
    if (m_surface && m_surface->w == window->w && m_surface->h == window->h &&
        m_surface->format->format == window->format->format)
        return true;
    Release();
    // Set before the allocation, so even a failed one reports the old pixels as gone.
    remade = true;
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, window->format->format);
    if (!m_surface)
        return false;
    // Makes Show overwrite the window's pixels, whatever their alpha, instead of blending.
    SDL_SetSurfaceBlendMode(m_surface, SDL_BLENDMODE_NONE);
    return true;
}

bool StaticPicture::Keep(SDL_Surface* window, const SDL_Rect& r) {
    if (!m_surface || !window || r.w <= 0 || r.h <= 0)
        return false;
    SDL_SetClipRect(window, nullptr);
    SDL_SetClipRect(m_surface, nullptr);
    SDL_Rect from = r, to = r;
    return SDL_BlitSurface(window, &from, m_surface, &to) == 0;
}

void StaticPicture::Show(SDL_Surface* window, const SDL_Rect& r) const {
    if (!m_surface || !window)
        return;
    // A leftover clip would cut the copy short; the window's stays cleared afterwards.
    SDL_SetClipRect(window, nullptr);
    SDL_Rect from = r, to = r;
    SDL_BlitSurface(m_surface, &from, window, &to);
}

}  // namespace lb::sdl
