#include "engine/platform/sdl/StaticPicture.h"

#include <algorithm>

namespace lb::sdl {

StaticPicture::TileRange StaticPicture::Tiles(const SDL_Rect& r) const {
    return {std::max(0, r.x / kTile), std::min(m_cols - 1, (r.x + r.w - 1) / kTile),
            std::max(0, r.y / kTile), std::min(m_rows - 1, (r.y + r.h - 1) / kTile)};
}

StaticPicture::~StaticPicture() {
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

size_t StaticPicture::Release() {
    if (!m_surface)
        return 0;
    const size_t bytes = size_t(m_surface->pitch) * size_t(m_surface->h);
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    m_cols = m_rows = 0;
    m_holds.clear();
    return bytes;
}

bool StaticPicture::Fit(const SDL_Surface* window) {
    if (!window || !window->format)
        return false;
    if (m_surface && m_surface->w == window->w && m_surface->h == window->h &&
        m_surface->format->format == window->format->format)
        return true;
    if (m_surface)
        SDL_FreeSurface(m_surface);
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, window->format->format);
    m_cols = m_rows = 0;
    m_holds.clear();
    if (!m_surface)
        return false;
    SDL_SetSurfaceBlendMode(m_surface, SDL_BLENDMODE_NONE);
    m_cols = (window->w + kTile - 1) / kTile;
    m_rows = (window->h + kTile - 1) / kTile;
    m_holds.assign(size_t(m_cols) * size_t(m_rows), 0);
    return true;
}

void StaticPicture::Forget() {
    std::fill(m_holds.begin(), m_holds.end(), uint8_t(0));
}

void StaticPicture::Forget(const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0 || m_holds.empty())
        return;
    const auto [c0, c1, r0, r1] = Tiles(r);
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col)
            m_holds[size_t(row) * size_t(m_cols) + size_t(col)] = 0;
}

void StaticPicture::Keep(SDL_Surface* window, const SDL_Rect& r, const SDL_Rect& bounds) {
    if (!m_surface || !window || r.w <= 0 || r.h <= 0)
        return;
    SDL_SetClipRect(window, nullptr);
    SDL_SetClipRect(m_surface, nullptr);
    SDL_Rect from = r, to = r;
    if (SDL_BlitSurface(window, &from, m_surface, &to) != 0)
        return;
    const auto [c0, c1, r0, r1] = Tiles(r);
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            const SDL_Rect tile{col * kTile, row * kTile, kTile, kTile};
            SDL_Rect part, inside;
            // A tile counts as kept when all of it that can ever be drawn (inside the
            // bounds) was copied.
            if (!SDL_IntersectRect(&tile, &bounds, &part) ||
                (SDL_IntersectRect(&part, &r, &inside) && inside.x == part.x &&
                 inside.y == part.y && inside.w == part.w && inside.h == part.h))
                m_holds[size_t(row) * size_t(m_cols) + size_t(col)] = 1;
        }
}

bool StaticPicture::Holds(const SDL_Rect& r) const {
    if (!m_surface || r.w <= 0 || r.h <= 0)
        return false;
    const auto [c0, c1, r0, r1] = Tiles(r);
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col)
            if (!m_holds[size_t(row) * size_t(m_cols) + size_t(col)])
                return false;
    return true;
}

void StaticPicture::Show(SDL_Surface* window, const SDL_Rect& r) const {
    if (!m_surface || !window)
        return;
    SDL_SetClipRect(window, nullptr);
    SDL_Rect from = r, to = r;
    SDL_BlitSurface(m_surface, &from, window, &to);
}

SDL_Rect StaticPicture::ToTiles(const SDL_Rect& r, const SDL_Rect& bounds) const {
    const int x0 = std::max(0, r.x) / kTile * kTile, y0 = std::max(0, r.y) / kTile * kTile;
    const int x1 = (r.x + r.w + kTile - 1) / kTile * kTile;
    const int y1 = (r.y + r.h + kTile - 1) / kTile * kTile;
    SDL_Rect grown{x0, y0, x1 - x0, y1 - y0}, out;
    return SDL_IntersectRect(&grown, &bounds, &out) ? out : r;
}

}  // namespace lb::sdl
