#include "engine/platform/sdl/DamageRegion.h"

namespace lb::sdl {

namespace {

long long Area(const SDL_Rect& r) {
    return (long long)r.w * r.h;
}

// Rectangles this many or more are merged into one box.
constexpr size_t kMostRects = 64;

}  // namespace

void DamageRegion::Reset(SDL_Rect canvas, double fullShare) {
    m_canvas = canvas;
    m_rects.clear();
    m_limit = (long long)(double(Area(canvas)) * fullShare);
    m_full = Area(canvas) <= 0;
}

void DamageRegion::Add(SDL_Rect r) {
    if (m_full)
        return;
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&r, &m_canvas, &clipped))
        return;
    // Merge with every rectangle whose box together with it is hardly larger than both, until
    // none is left. Others may overlap it: their common pixels are drawn twice, the same way,
    // which costs less than the empty corners of a box around an L or a diagonal.
    for (size_t i = 0; i < m_rects.size();) {
        SDL_Rect both;
        SDL_UnionRect(&m_rects[i], &clipped, &both);
        if (Area(both) * 4 <= (Area(m_rects[i]) + Area(clipped)) * 5) {
            clipped = both;
            m_rects.erase(m_rects.begin() + long(i));
            i = 0;
        } else {
            ++i;
        }
    }
    m_rects.push_back(clipped);
    if (m_rects.size() >= kMostRects) {
        SDL_Rect box = m_rects.front();
        for (const SDL_Rect& each : m_rects)
            SDL_UnionRect(&box, &each, &box);
        m_rects.assign(1, box);
    }
    long long total = 0;
    for (const SDL_Rect& each : m_rects)
        total += Area(each);
    m_full = total > m_limit;
}

}  // namespace lb::sdl
