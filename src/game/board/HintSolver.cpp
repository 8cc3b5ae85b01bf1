#include "game/board/HintSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_set>

namespace lb {

namespace {

constexpr int kN = Board::kSize;
constexpr uint64_t kRow0 = 0xFFull;
constexpr uint64_t kRow7 = kRow0 << (8 * (kN - 1));
constexpr uint64_t kCol0 = 0x0101010101010101ull;
constexpr uint64_t kCol7 = kCol0 << (kN - 1);

// Clear scores by lines (a piece of up to 16 blocks) and combo; from 6 on the combo bonus no
// longer grows.
constexpr int kMaxLines = 2 * kN;
constexpr int kComboCap = 7;

const std::array<std::array<int, kComboCap + 1>, kMaxLines + 1>& ClearTable() {
    static const auto table = [] {
        std::array<std::array<int, kComboCap + 1>, kMaxLines + 1> t{};
        for (int l = 0; l <= kMaxLines; ++l)
            for (int c = 0; c <= kComboCap; ++c)
                t[size_t(l)][size_t(c)] = Board::ClearScore(l, c);
        return t;
    }();
    return table;
}

// Free cells whose four neighbours are all blocks or the board's edge.
int Holes(uint64_t occ) {
    const uint64_t up = (occ >> 8) | kRow7;
    const uint64_t down = (occ << 8) | kRow0;
    const uint64_t right = ((occ >> 1) & ~kCol7) | kCol7;
    const uint64_t left = ((occ << 1) & ~kCol0) | kCol0;
    return std::popcount(~occ & up & down & right & left);
}

// Every anchor where `piece` lies wholly on the board, rows from the bottom, each from the
// left, with the cells it would cover.
struct Anchors {
    std::vector<uint64_t> masks;
    std::vector<CellPos> cells;
};
Anchors AnchorsOf(const Piece& piece) {
    Anchors out;
    for (int r = 0; r < kN; ++r) {
        for (int c = 0; c < kN; ++c) {
            uint64_t mask = 0;
            bool inside = true;
            for (const CellPos& off : piece.offsets) {
                const CellPos p = CellPos{c, r} + off;
                if (!Board::Inside(p)) {
                    inside = false;
                    break;
                }
                mask |= Board::Bit(p);
            }
            if (inside) {
                out.masks.push_back(mask);
                out.cells.push_back({c, r});
            }
        }
    }
    return out;
}

struct StateKey {
    uint64_t occ;
    long long points;
    int combo;
    unsigned remaining;
    bool operator==(const StateKey&) const = default;
};
struct StateHash {
    size_t operator()(const StateKey& k) const {
        uint64_t h = k.occ * 0x9E3779B97F4A7C15ull;
        h ^= (uint64_t(k.points) << 16) ^ (uint64_t(k.combo) << 8) ^ k.remaining;
        h ^= h >> 29;
        return size_t(h * 0xBF58476D1CE4E5B9ull);
    }
};

}  // namespace

struct HintSolver::Search {
    struct SlotPiece {
        int slot;
        int blocks;
        int sameAs;  // an earlier slot piece of the same shape, or -1
        Anchors anchors;
    };
    const HintSolver& solver;
    std::vector<SlotPiece> pieces;
    std::unordered_set<StateKey, StateHash> seen;
    uint64_t positions = 0;
    bool found = false;
    int bestPlaced = 0;
    long long bestValue = 0;
    HintMove bestFirst;

    // Points add up in 64 bits: a clear score saturates at the largest int.
    void Visit(uint64_t occ, int combo, long long points, unsigned remaining, int placed,
               HintMove first) {
        bool any = false;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const SlotPiece& p = pieces[i];
            if (!(remaining & (1u << i)))
                continue;
            // Of two pieces of one shape the earlier goes first: the other order is the same.
            if (p.sameAs >= 0 && (remaining & (1u << p.sameAs)))
                continue;
            const unsigned rest = remaining & ~(1u << i);
            const int comboAt = std::min(combo, kComboCap);
            for (size_t a = 0; a < p.anchors.masks.size(); ++a) {
                const uint64_t mask = p.anchors.masks[a];
                if (mask & occ)
                    continue;
                any = true;
                ++positions;
                const uint64_t filled = occ | mask;
                const Board::Lines full = Board::FullLines(filled);
                const int lines = full.count();
                const uint64_t next = filled & ~full.cells();
                const long long total = points + Board::kPointsPerBlock * p.blocks +
                                        ClearTable()[size_t(lines)][size_t(comboAt)];
                const int nextCombo = Board::ComboAfter(combo, lines);
                const HintMove move = placed == 0 ? HintMove{p.slot, p.anchors.cells[a]} : first;
                if (!rest) {
                    Rank(next, total, placed + 1, move);
                    continue;
                }
                if (!seen.insert({next, total, nextCombo, rest}).second)
                    continue;  // reached before, by a path found first
                Visit(next, nextCombo, total, rest, placed + 1, move);
            }
        }
        if (!any && placed > 0)
            Rank(occ, points, placed, first);
    }

    // A sequence ends here: keep it when it beats the best so far (the first wins a tie).
    void Rank(uint64_t occ, long long points, int placed, HintMove first) {
        if (found && placed < bestPlaced)
            return;
        // The most this board can be worth (no hole, every family fitting): when even that
        // does not beat the best, the exact worth is not needed.
        if (found && placed == bestPlaced &&
            points + HintSolver::kFreeCellWorth * std::popcount(~occ) +
                    HintSolver::kFamilyWorth * (long long)solver.m_families.size() <=
                bestValue)
            return;
        const long long value = points + solver.BoardWorth(occ);
        if (!found || placed > bestPlaced || value > bestValue) {
            found = true;
            bestPlaced = placed;
            bestValue = value;
            bestFirst = first;
        }
    }
};

HintSolver::HintSolver(const std::vector<std::vector<Piece>>& families) {
    for (const auto& variants : families) {
        std::vector<Shape> shapes;
        for (const Piece& v : variants) {
            Shape s;
            for (const CellPos& c : AnchorsOf(v).cells)
                s.validAnchors |= Board::Bit(c);
            for (const CellPos& off : v.offsets)
                s.shifts.push_back(off.row * kN + off.col);
            shapes.push_back(std::move(s));
        }
        m_families.push_back(std::move(shapes));
    }
}

HintSolver::~HintSolver() = default;

int HintSolver::BoardWorth(uint64_t occupied) const {
    const uint64_t free = ~occupied;
    int fitting = 0;
    for (const auto& family : m_families) {
        for (const Shape& s : family) {
            // Anchors whose every block lands on a free cell: the free cells shifted back by
            // each block's distance, and-ed together over the anchors that stay on the board.
            uint64_t fits = s.validAnchors;
            for (int k : s.shifts) {
                fits &= k >= 0 ? free >> k : free << -k;
                if (!fits)
                    break;
            }
            if (fits) {
                ++fitting;
                break;
            }
        }
    }
    return kFreeCellWorth * std::popcount(free) + kHoleWorth * Holes(occupied) +
           kFamilyWorth * fitting;
}

std::optional<HintMove> HintSolver::Solve(const Board& board,
                                          const std::vector<std::optional<Piece>>& slots,
                                          int combo) const {
    Search search{*this, {}, {}, 0, false, 0, 0, {}};
    for (size_t k = 0; k < slots.size() && search.pieces.size() < 32; ++k) {
        if (!slots[k])
            continue;
        int sameAs = -1;
        for (size_t j = 0; j < search.pieces.size(); ++j)  // the last such piece
            if (slots[size_t(search.pieces[j].slot)]->offsets == slots[k]->offsets)
                sameAs = int(j);
        search.pieces.push_back(
            {int(k), int(slots[k]->offsets.size()), sameAs, AnchorsOf(*slots[k])});
    }
    search.seen.reserve(1 << 13);
    const unsigned all = search.pieces.size() >= 32 ? ~0u : (1u << search.pieces.size()) - 1;
    search.Visit(board.occupied(), std::max(0, combo), 0, all, 0, {});
    m_positions = search.positions;
    if (!search.found)
        return std::nullopt;
    // The search only proposes free anchors; the board's own rule has the last word.
    const HintMove& move = search.bestFirst;
    if (!board.Fits(*slots[size_t(move.slot)], move.anchor))
        return std::nullopt;
    return move;
}

}  // namespace lb
