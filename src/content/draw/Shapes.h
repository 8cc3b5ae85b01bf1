#pragma once
// Shapes: signed distance functions in pixels (negative inside) and ways to combine them.

#include <algorithm>
#include <cmath>
#include <span>

namespace lb::draw {

/// A point in canvas pixels (x right, y down).
struct Pt {
    float x = 0, y = 0;
};

/// A rounded rectangle from (x0, y0) to (x1, y1) with corner radius `radius`.
struct RoundRect {
    float x0, y0, x1, y1, radius;
    float operator()(float x, float y) const {
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
        const float hw = (x1 - x0) * 0.5f - radius, hh = (y1 - y0) * 0.5f - radius;
        const float qx = std::abs(x - cx) - hw, qy = std::abs(y - cy) - hh;
        const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
    }
};

/// A circle.
struct Circle {
    float cx, cy, radius;
    float operator()(float x, float y) const { return std::hypot(x - cx, y - cy) - radius; }
};

/// The half plane below the line y = `y` (larger y, further down the canvas).
struct Below {
    float y;
    float operator()(float, float py) const { return y - py; }
};

/// The half plane above the line y = `y`.
struct Above {
    float y;
    float operator()(float, float py) const { return py - y; }
};

/// A closed polygon (either winding); distance to its edges, negative inside.
struct Polygon {
    std::span<const Pt> points;
    float operator()(float x, float y) const {
        float best = 1e30f;
        bool inside = false;
        const size_t n = points.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Pt a = points[j], b = points[i];
            const float ex = b.x - a.x, ey = b.y - a.y;
            const float wx = x - a.x, wy = y - a.y;
            const float len2 = ex * ex + ey * ey;
            const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.f, 1.f) : 0.f;
            const float dx = wx - ex * t, dy = wy - ey * t;
            best = std::min(best, dx * dx + dy * dy);
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey)
                inside = !inside;
        }
        const float d = std::sqrt(best);
        return inside ? -d : d;
    }
};

/// Where both shapes are.
template <class A, class B>
struct Intersect {
    A a;
    B b;
    float operator()(float x, float y) const { return std::max(a(x, y), b(x, y)); }
};
template <class A, class B>
Intersect(A, B) -> Intersect<A, B>;

/// Where either shape is.
template <class A, class B>
struct Union {
    A a;
    B b;
    float operator()(float x, float y) const { return std::min(a(x, y), b(x, y)); }
};
template <class A, class B>
Union(A, B) -> Union<A, B>;

/// Where `a` is and `b` is not.
template <class A, class B>
struct Subtract {
    A a;
    B b;
    float operator()(float x, float y) const { return std::max(a(x, y), -b(x, y)); }
};
template <class A, class B>
Subtract(A, B) -> Subtract<A, B>;

/// The band of `width` pixels just inside the shape's edge.
template <class A>
struct InnerRing {
    A a;
    float width;
    float operator()(float x, float y) const {
        const float d = a(x, y);
        return std::max(d, -d - width);
    }
};
template <class A>
InnerRing(A, float) -> InnerRing<A>;

/// The shape grown by `amount` pixels (shrunk when negative).
template <class A>
struct Grow {
    A a;
    float amount;
    float operator()(float x, float y) const { return a(x, y) - amount; }
};
template <class A>
Grow(A, float) -> Grow<A>;

/// The shape moved by (dx, dy).
template <class A>
struct Offset {
    A a;
    float dx, dy;
    float operator()(float x, float y) const { return a(x - dx, y - dy); }
};
template <class A>
Offset(A, float, float) -> Offset<A>;

}  // namespace lb::draw
