#pragma once
// DamageRegion: the parts of the window that must be drawn again, as a few rectangles.

#include <vector>

#include "engine/render/PixelRect.h"

namespace lb {

/// Rectangles inside a canvas, gathered one by one: ones whose bounding box is hardly larger
/// than both are merged into it (a few larger rectangles draw faster than many small ones);
/// others may overlap. Once they cover most of the canvas the region is full (drawing
/// everything is then cheaper).
class DamageRegion {
public:
    /// Empties the region over `canvas`; it is full beyond `fullShare` of the canvas's area.
    void Reset(PixelRect canvas, double fullShare = 0.6);
    /// Adds `r`, clipped to the canvas.
    void Add(PixelRect r);
    bool full() const { return m_full; }
    bool empty() const { return m_rects.empty(); }
    const std::vector<PixelRect>& rects() const { return m_rects; }

private:
    PixelRect m_canvas;
    std::vector<PixelRect> m_rects;
    long long m_limit = 0;
    bool m_full = false;
};

}  // namespace lb
