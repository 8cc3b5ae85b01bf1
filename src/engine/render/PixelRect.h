#pragma once
// PixelRect: a rectangle of whole window pixels (origin top-left, y down).

#include <algorithm>

namespace lb {

/// `w` x `h` pixels from (`x`, `y`); empty when either side is not positive.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : (long long)w * h; }
    bool operator==(const PixelRect&) const = default;

    /// The pixels both hold; empty when they share none.
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
        if (a.empty() || b.empty())
            return {};
        const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
    }
    /// The box around both; an empty one adds nothing.
    static PixelRect Union(const PixelRect& a, const PixelRect& b) {
        if (a.empty())
            return b;
        if (b.empty())
            return a;
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    bool Intersects(const PixelRect& o) const { return !Intersect(*this, o).empty(); }
};

}  // namespace lb
