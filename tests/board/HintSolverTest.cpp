// The hint solver: the same proposal as a plain search of every order and placement, a
// clearing move when there is one, no piece stranded, nothing exactly when nothing fits, and
// a proposal the board always accepts.

#include <gtest/gtest.h>

#include <random>

#include "board/BoardValues.h"
#include "game/board/Game.h"
#include "game/board/HintSolver.h"

namespace lb::test {
namespace {

using Slots = std::vector<std::optional<Piece>>;

// Every order and every placement through Game::Drop (its fit test, line rule, score and
// combo), ranked as the solver documents.
struct PlainSearch {
    // The search borrows one thing from the solver, BoardWorth, so both sides rate a final board
    // alike. A mismatch then points at the search, the points, the combo or the tie rule.
    const HintSolver& solver;
    const Slots& slots;
    bool found = false;
    int bestPlaced = 0;
    long long bestValue = 0;
    HintMove best;

    // Depth-first over the pieces still unused. `first` carries the opening move down the whole
    // line of play, since that move alone is what a hint proposes, while `points` adds up what
    // each drop on the way scored.
    void Visit(const Game& g, long long points, std::vector<bool> used, int placed,
               HintMove first) {
        bool any = false;
        for (size_t k = 0; k < slots.size(); ++k) {
            if (used[k] || !slots[k])
                continue;
            for (int r = 0; r < Board::kSize; ++r) {
                for (int c = 0; c < Board::kSize; ++c) {
                    if (!g.Preview(int(k), {c, r}).fits)
                        continue;
                    any = true;
                    // Each candidate plays on its own copy, so the next anchor tried at this depth
                    // starts from the same board, combo and slots.
                    Game next = g;
                    const MoveResult m = next.Drop(int(k), {c, r});
                    EXPECT_TRUE(m.placed);
                    std::vector<bool> nextUsed = used;
                    nextUsed[k] = true;
                    // The opening move is fixed at depth 0 and passed on unchanged below it.
                    Visit(next, points + m.placement.points(), nextUsed, placed + 1,
                          placed == 0 ? HintMove{int(k), {c, r}} : first);
                }
            }
        }
        // A line of play counts once none of its remaining pieces fits. If one still fits, the
        // deeper calls judge the longer line instead. With nothing placed at all, `found` stays
        // false, which stands for "no hint".
        if (any || placed == 0)
            return;
        const long long value = points + solver.BoardWorth(g.board().occupied());
        // The number of pieces placed outranks value: three pieces worth 10 beat two worth 500.
        // The strict comparison keeps the first of equal lines in slot, row, column order, and the
        // solver has to break ties the same way because the test compares the moves themselves.
        if (!found || placed > bestPlaced || (placed == bestPlaced && value > bestValue)) {
            found = true;
            bestPlaced = placed;
            bestValue = value;
            best = first;
        }
    }
};

// A game on `board` with the slots' pieces (found in `families` by their shape) and `combo`.
Game GameOf(const std::vector<std::vector<Piece>>& families, const Board& board, const Slots& slots,
            int combo) {
    Game g(PieceTable{families, {}}, 0, board);
    for (size_t k = 0; k < slots.size(); ++k) {
        if (!slots[k])
            continue;
        // A piece's blockIndex doubles as its index in `families`, so just the variant has to be
        // looked up by comparing shapes.
        const auto& variants = families[size_t(slots[k]->blockIndex)];
        for (size_t v = 0; v < variants.size(); ++v)
            if (variants[v] == *slots[k])
                g.SetSlot(int(k), slots[k]->blockIndex, int(v));
    }
    // Drop scores with the combo held by the game, whereas Solve takes it as an argument, so the
    // two must start from the same value.
    g.SetCombo(combo);
    g.SetGameOver(false);
    return g;
}

class HintSolverTest : public ::testing::Test {
protected:
    // Must stay declared before `solver`: members are initialised in declaration order and the
    // solver is built from this table.
    std::vector<std::vector<Piece>> families = ContentFamilies();
    HintSolver solver{families};
    const Piece& piece(int family, int variant = 0) {
        return families[size_t(family)][size_t(variant)];
    }
};

TEST_F(HintSolverTest, ProposesWhatAPlainSearchOfEveryOrderAndPlacementFinds) {
    // A fixed seed repeats the same boards on each run with the same standard library, so a
    // failing "board N" can be reproduced.
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> family(0, int(families.size()) - 1);
    std::uniform_real_distribution<double> density(0.4, 0.8);
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE("board " + std::to_string(i));
        const Board board = RandomBoard(rng, density(rng));
        Slots slots;
        for (int k = 0; k < 3; ++k) {
            const auto& variants = families[size_t(family(rng))];
            slots.push_back(variants[size_t(rng() % variants.size())]);
        }
        // Every fifth board empties one slot in turn: i = 0 slot 0, i = 5 slot 1, i = 10 slot 2, i
        // = 15 slot 0 again.
        if (i % 5 == 0)
            slots[size_t(i / 5 % 3)].reset();  // a slot already used
        // Equal pieces give lines of equal value that differ just in the slot used, which
        // exercises the tie rule. At i = 0 slot 0 has just been emptied, so slot 2 becomes empty
        // too and a single piece is left.
        if (i % 7 == 0)
            slots[2] = slots[0];  // two pieces of one shape
        const int combo = i % 4;
        PlainSearch plain{solver, slots, false, 0, 0, {}};
        plain.Visit(GameOf(families, board, slots, combo), 0, std::vector<bool>(slots.size()), 0,
                    {});
        const auto hint = solver.Solve(board, slots, combo);
        // An assertion rather than an expectation: past this point a hint implies that
        // `plain.best` was really set.
        ASSERT_EQ(hint.has_value(), plain.found);
        if (hint) {
            EXPECT_EQ(*hint, plain.best);
            EXPECT_TRUE(board.Fits(*slots[size_t(hint->slot)], hint->anchor));
        }
    }
}

TEST_F(HintSolverTest, TakesTheClearAndStrandsNoPiece) {
    // Row 0 lacks one cell; the single completes it rather than lying anywhere else.
    Board row = BoardOf({"........", "........", "........", "........", "........", "........",
                         "........", "###.####"});
    // The piece sits in the middle slot, so the answer must name its slot number, 1, and not its
    // position among the pieces present.
    const auto clear = solver.Solve(row, {std::nullopt, piece(0), std::nullopt}, 0);
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->slot, 1);
    // Positions are column first, and BoardOf takes the top row first, so the last string is row 0
    // and its gap is column 3.
    EXPECT_EQ(clear->anchor, (CellPos{3, 0}));

    // Only one 3 x 3 hole and one lone cell: the single must not take the hole first.
    const Board tight = BoardOf({"#######.", "########", "########", "########", "########",
                                 "...#####", "...#####", "...#####"});
    // Either piece may go first, so the test doesn't pin a move. It plays the proposal and asks
    // whether the other piece still has room.
    const auto move = solver.Solve(tight, {piece(0), piece(6), std::nullopt}, 0);
    ASSERT_TRUE(move);
    Board after = tight;
    after.Place(move->slot == 0 ? piece(0) : piece(6), move->anchor, 0);
    EXPECT_TRUE(after.AnyFit(move->slot == 0 ? piece(6) : piece(0)))
        << "the other piece still fits";
}

TEST_F(HintSolverTest, NothingWhenNoPieceFits) {
    const Board checker = CheckerBoard();
    // The 2 x 2 square, the 3 x 3 square and the domino all need adjacent free cells, which a
    // checkerboard lacks. Further down, swapping the 3 x 3 for the single block is enough to bring
    // a hint back.
    EXPECT_FALSE(solver.Solve(checker, {piece(9), piece(6), piece(1)}, 0));
    // An empty board gives no hint either when there is no piece to place.
    EXPECT_FALSE(solver.Solve(Board{}, {std::nullopt, std::nullopt, std::nullopt}, 0));
    EXPECT_TRUE(solver.Solve(checker, {piece(9), piece(0), piece(1)}, 0));
}

TEST_F(HintSolverTest, OverExactlyWhenNoPieceFitsAndEveryProposalIsPlaced) {
    std::mt19937 rng(1225);
    std::uniform_int_distribution<int> family(0, int(families.size()) - 1);
    // A wider range than in the comparison test, so that both nearly empty boards and boards with
    // no room for any dealt piece turn up.
    std::uniform_real_distribution<double> density(0.2, 0.95);
    int over = 0;
    for (int i = 0; i < 4000; ++i) {
        Board board = RandomBoard(rng, density(rng));
        Slots slots;
        bool anyFits = false;
        for (int k = 0; k < 3; ++k) {
            const auto& variants = families[size_t(family(rng))];
            slots.push_back(variants[size_t(rng() % variants.size())]);
            // The expected answer comes from the board's own fit test, taken before Solve runs. No
            // plain search is needed here, which keeps 4000 boards affordable.
            anyFits = anyFits || board.AnyFit(*slots.back());
        }
        const auto hint = solver.Solve(board, slots, i % 3);
        ASSERT_EQ(hint.has_value(), anyFits) << "board " << i;
        over += anyFits ? 0 : 1;
        if (hint)
            ASSERT_TRUE(board.Place(*slots[size_t(hint->slot)], hint->anchor, 0).placed)
                << "board " << i;
    }
    // Guards the test itself: if hardly any board were blocked, the "no hint" half would pass
    // without being exercised.
    EXPECT_GT(over, 100);
}

}  // namespace
}  // namespace lb::test
