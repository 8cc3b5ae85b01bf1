#include "engine/render/DamageRegion.h"

namespace lb {

namespace {

// Rectangles this many or more are merged into one box.
constexpr size_t kMostRects = 64;

}  // namespace

void DamageRegion::Reset(PixelRect canvas, double fullShare) {
    m_canvas = canvas;
    m_rects.clear();
    m_limit = (long long)(double(canvas.area()) * fullShare);
    m_full = canvas.area() <= 0;
}

void DamageRegion::Add(PixelRect r) {
    if (m_full)
        return;
    PixelRect clipped = PixelRect::Intersect(r, m_canvas);
    if (clipped.empty())
        return;
    // Merge with every rectangle whose box together with it is hardly larger than both, until
    // none is left. Others may overlap it: their common pixels are drawn twice, the same way,
    // which costs less than the empty corners of a box around an L or a diagonal.
    for (size_t i = 0; i < m_rects.size();) {
        const PixelRect both = PixelRect::Union(m_rects[i], clipped);
        if (both.area() * 4 <= (m_rects[i].area() + clipped.area()) * 5) {
            clipped = both;
            m_rects.erase(m_rects.begin() + long(i));
            i = 0;
        } else {
            ++i;
        }
    }
    m_rects.push_back(clipped);
    if (m_rects.size() >= kMostRects) {
        PixelRect box = m_rects.front();
        for (const PixelRect& each : m_rects)
            box = PixelRect::Union(box, each);
        m_rects.assign(1, box);
    }
    long long total = 0;
    for (const PixelRect& each : m_rects)
        total += each.area();
    m_full = total > m_limit;
}

}  // namespace lb
