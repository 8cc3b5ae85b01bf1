#pragma once
// HintSolver: the best next placement for the pieces in the slots, searched on bitboards.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/board/Board.h"

namespace lb {

/// A proposed placement: the slot whose piece to place and the cell for its anchor block.
struct HintMove {
    int slot = 0;
    CellPos anchor;
    bool operator==(const HintMove&) const = default;
};

/// Searches every order of the slot pieces and every placement of each, with completed lines
/// cleared between pieces, and proposes the first placement of the best sequence. Sequences
/// are ranked by how many pieces they place, then by their points plus the worth of the
/// board they leave: free cells count for it, holes (free cells closed in on all four sides)
/// and piece families that no longer fit anywhere count against it. Among equal sequences
/// the first found wins: slots in order, anchors rows from the bottom and each row from the
/// left. Positions reached along different paths are searched once.
class HintSolver {
public:
    /// Worth of one free cell, one hole and one family that still fits, in points.
    static constexpr int kFreeCellWorth = 10;
    static constexpr int kHoleWorth = -40;
    static constexpr int kFamilyWorth = 100;

    /// `families`: the variants of every piece family, for the "still fits" measure.
    explicit HintSolver(const std::vector<std::vector<Piece>>& families);
    ~HintSolver();
    HintSolver(const HintSolver&) = delete;
    HintSolver& operator=(const HintSolver&) = delete;

    /// The proposal for `slots` (an empty slot is nullopt) on `board`, `combo` being the
    /// clearing moves in a row so far; nullopt when no piece fits anywhere. A proposal always
    /// fits the board.
    std::optional<HintMove> Solve(const Board& board,
                                  const std::vector<std::optional<Piece>>& slots, int combo) const;

    /// Board positions (one per placement tried) the last Solve went through.
    uint64_t positionsEvaluated() const { return m_positions; }

    /// The worth of a board left behind (free cells, holes, families that fit), in points.
    int BoardWorth(uint64_t occupied) const;

private:
    struct Search;
    struct Shape {
        uint64_t validAnchors = 0;  // anchors whose cells all lie on the board
        std::vector<int> shifts;    // bit distance of each block from the anchor
    };
    std::vector<std::vector<Shape>> m_families;
    mutable uint64_t m_positions = 0;
};

}  // namespace lb
