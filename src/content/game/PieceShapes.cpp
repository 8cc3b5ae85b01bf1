#include "content/game/PieceShapes.h"

namespace lb::game {

namespace {

using Shape = std::vector<Vec2>;

/// A straight line of `n` cells, horizontal or vertical, anchored at its first cell.
Shape Line(int n, bool vertical) {
    Shape s;
    for (int i = 0; i < n; ++i)
        s.push_back(vertical ? Vec2{0, float(i)} : Vec2{float(i), 0});
    return s;
}

/// A w x h rectangle anchored at its lower-left cell.
Shape Rect(int w, int h) {
    Shape s;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.push_back({float(x), float(y)});
    return s;
}

/// An L of arm length `arm` (cells beyond the corner) in four turns, anchored at the corner.
std::vector<Shape> Corners(int arm) {
    std::vector<Shape> out;
    const Vec2 dirs[4][2] = {
        {{1, 0}, {0, 1}}, {{0, 1}, {-1, 0}}, {{-1, 0}, {0, -1}}, {{0, -1}, {1, 0}}};
    for (const auto& d : dirs) {
        Shape s{{0, 0}};
        for (int i = 1; i <= arm; ++i)
            s.push_back(d[0] * float(i));
        for (int i = 1; i <= arm; ++i)
            s.push_back(d[1] * float(i));
        out.push_back(s);
    }
    return out;
}

std::vector<PieceFamily> Build() {
    return {
        {"single", 10, {{{0, 0}}}},
        {"domino", 13, {Line(2, false), Line(2, true)}},
        {"line3", 13, {Line(3, false), Line(3, true)}},
        {"corner3", 16, Corners(1)},
        {"line4", 8, {Line(4, false), Line(4, true)}},
        {"line5", 5, {Line(5, false), Line(5, true)}},
        {"square3", 4, {Rect(3, 3)}},
        {"corner5", 8, Corners(2)},
        {"rect2x3", 7, {Rect(2, 3), Rect(3, 2)}},
        {"square2", 16, {Rect(2, 2)}},
    };
}

}  // namespace

const std::vector<PieceFamily>& PieceFamilies() {
    static const std::vector<PieceFamily> families = Build();
    return families;
}

PieceTable PieceDealTable() {
    PieceTable table;
    const auto& families = PieceFamilies();
    for (size_t i = 0; i < families.size(); ++i) {
        table.weights.push_back(families[i].weight);
        std::vector<Piece> variants;
        for (const auto& shape : families[i].variants) {
            Piece piece{int(i), {}};
            for (const Vec2& v : shape)
                piece.offsets.push_back({int(v.x), int(v.y)});
            variants.push_back(std::move(piece));
        }
        table.families.push_back(std::move(variants));
    }
    return table;
}

}  // namespace lb::game
