#pragma once
// Helpers for tests of the board's rules as plain values: boards drawn from text, the
// content's piece families as the rules see them, random boards.

#include <random>
#include <string>
#include <vector>

#include "content/game/PieceShapes.h"
#include "game/board/BlockParent.h"
#include "game/board/Board.h"

namespace lb::test {

/// The content's piece families, variant by variant, as the rules see them.
inline std::vector<std::vector<Piece>> ContentFamilies() {
    std::vector<std::vector<Piece>> out;
    const auto& families = game::PieceFamilies();
    for (size_t i = 0; i < families.size(); ++i) {
        std::vector<Piece> variants;
        for (const auto& shape : families[i].variants)
            variants.push_back(BlockParent::ToPiece(int(i), shape));
        out.push_back(std::move(variants));
    }
    return out;
}

/// A board from eight rows of text, the top row (row 7) first: '#' a block of index 1, '.'
/// a free cell.
inline Board BoardOf(const std::vector<std::string>& rows) {
    Board b;
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t c = 0; c < rows[i].size(); ++c)
            if (rows[i][c] == '#')
                b.SetBlock({int(c), int(rows.size() - 1 - i)}, 1);
    return b;
}

/// Every other cell full (block index 1), (0, 0) free: only a single block fits.
inline Board CheckerBoard() {
    Board b;
    for (int r = 0; r < Board::kSize; ++r)
        for (int c = 0; c < Board::kSize; ++c)
            if ((r + c) % 2)
                b.SetBlock({c, r}, 1);
    return b;
}

/// A board with each cell full with probability `density`.
inline Board RandomBoard(std::mt19937& rng, double density) {
    std::bernoulli_distribution full(density);
    std::uniform_int_distribution<int> index(0, 9);
    Board b;
    for (int r = 0; r < Board::kSize; ++r)
        for (int c = 0; c < Board::kSize; ++c)
            if (full(rng))
                b.SetBlock({c, r}, index(rng));
    return b;
}

}  // namespace lb::test
