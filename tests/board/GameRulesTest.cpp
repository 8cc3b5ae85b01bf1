// One game as a plain value: what a drop does (score of every line count, the combo, the
// refill, game over), the preview of rows and columns, the deal, continue and restart, and
// the saved game's text both ways.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>

#include "board/BoardValues.h"
#include "content/game/PieceShapes.h"
#include "game/board/Game.h"

namespace lb::test {
namespace {

// Block indexes and variants of the content's families used below.
struct Id {
    // Selects the family in the piece table.
    int index;
    // Selects a shape within the family: of the lines of 3, variant 0 lies flat and variant 1
    // stands upright.
    int variant;
};
constexpr Id kSingle{0, 0};
// Anchored at its lowest block: at (4, 2) it covers rows 2, 3 and 4 of column 4.
constexpr Id kLine3V{2, 1};
constexpr Id kLine5H{5, 0};
constexpr Id kSquare3{6, 0};
constexpr Id kSquare2{9, 0};

PieceTable ContentTable() {
    PieceTable table;
    table.families = ContentFamilies();
    // A weight carries no family index, so its position in the list is what ties it to one.
    for (const auto& family : game::PieceFamilies())
        table.weights.push_back(family.weight);
    return table;
}

// Row 0 full but for columns 0 to 4, and columns 0 to k - 1 full above it: the horizontal
// line of 5 anchored at (0, 0) completes row 0 and k columns.
Board RowAndColumns(int k) {
    Board b;
    for (int c = 5; c < 8; ++c)
        b.SetBlock({c, 0}, 1);
    // k goes up to 5, the reach of the line. With k = 5 the drop completes row 0 and five columns,
    // six lines in all; a sixth column would be full before the drop, since row 0 already has
    // column 5.
    for (int c = 0; c < k; ++c)
        for (int r = 1; r < 8; ++r)
            b.SetBlock({c, r}, 1);
    return b;
}

// One row full but for a single cell. The arguments are row, then column, the reverse of CellPos:
// RowMissing(2, 3) leaves the cell {3, 2} open.
Board RowMissing(int row, int col) {
    Board b;
    for (int c = 0; c < 8; ++c)
        if (c != col)
            b.SetBlock({c, row}, 3);
    return b;
}

// Puts a game in a chosen position. A nullopt leaves that slot empty, and the fixed seed makes any
// refill repeatable.
Game GameOn(const Board& board, const std::array<std::optional<Id>, 3>& slots, int combo) {
    Game g(ContentTable(), 7, board);
    for (int k = 0; k < 3; ++k)
        if (slots[size_t(k)])
            g.SetSlot(k, slots[size_t(k)]->index, slots[size_t(k)]->variant);
    g.SetCombo(combo);
    g.SetGameOver(false);
    return g;
}

// Each case runs on its own game and is checked against the returned MoveResult and against the
// game's state, so the two can't drift apart.
TEST(GameDropTest, WhatEachDropDoes) {
    const std::optional<Id> none;
    struct Case {
        const char* what;
        Board board;
        std::array<std::optional<Id>, 3> slots;
        int combo;
        int slot;
        // Column and row of the cell that takes the piece's (0, 0) block; the other blocks follow
        // from their offsets.
        CellPos anchor;
        bool placed;
        // Rows and columns together, so a row and a column completed at once count as 2.
        int lines;
        int clearPoints;  // -1: no clear step
        int comboAfter;
        bool refilled;
        bool over;
    };
    // clang-format off
    //  board, slots, combo before, slot, anchor: placed, lines, clear points, combo after,
    //  refilled, game over
    const Case cases[] = {
        {"no line: 10 a block, combo reset",
         Board{}, {kSquare2, kSingle, kSingle}, 3, 0, {4, 4}, true, 0, -1, 0, false, false},
        {"one row after no clear",
         RowMissing(2, 3), {kSingle, kSingle, none}, 0, 0, {3, 2}, true, 1, 100, 1, false, false},
        {"one row, second clear in a row",
         RowMissing(2, 3), {kSingle, kSingle, none}, 1, 0, {3, 2}, true, 1, 1100, 2, false, false},
        {"one row, third clear in a row",
         RowMissing(2, 3), {kSingle, kSingle, none}, 2, 1, {3, 2}, true, 1, 3100, 3, false, false},
        {"one row, combo bonus at its cap",
         RowMissing(2, 3), {kSingle, kSingle, none}, 6, 0, {3, 2}, true, 1, 100100, 7, false, false},
        {"one row, combo far past the cap",
         RowMissing(2, 3), {kSingle, kSingle, none}, 40, 0, {3, 2}, true, 1, 100100, 41, false, false},
        {"1 line",
         RowAndColumns(0), {kLine5H, kSingle, none}, 0, 0, {0, 0}, true, 1, 100, 1, false, false},
        {"2 lines",
         RowAndColumns(1), {kLine5H, kSingle, none}, 0, 0, {0, 0}, true, 2, 1000, 1, false, false},
        {"3 lines",
         RowAndColumns(2), {kLine5H, kSingle, none}, 0, 0, {0, 0}, true, 3, 4000, 1, false, false},
        {"4 lines",
         RowAndColumns(3), {kLine5H, kSingle, none}, 0, 0, {0, 0}, true, 4, 16000, 1, false, false},
        {"5 lines",
         RowAndColumns(4), {kLine5H, kSingle, none}, 0, 0, {0, 0}, true, 5, 64000, 1, false, false},
        {"6 lines",
         RowAndColumns(5), {kLine5H, kSingle, none}, 0, 0, {0, 0}, true, 6, 256000, 1, false, false},
        {"2 lines with combo 2",
         RowAndColumns(1), {kLine5H, kSingle, none}, 2, 0, {0, 0}, true, 2, 4000, 3, false, false},
        {"4 lines with combo 5",
         RowAndColumns(3), {kLine5H, kSingle, none}, 5, 0, {0, 0}, true, 4, 97000, 6, false, false},
        {"does not fit: nothing changes",
         RowMissing(2, 3), {kSquare2, kSingle, none}, 2, 0, {2, 1}, false, 0, -1, 2, false, false},
        {"off the board: nothing changes",
         Board{}, {kLine5H, kSingle, none}, 1, 0, {4, 0}, false, 0, -1, 1, false, false},
        {"an empty slot drops nothing",
         Board{}, {none, kSingle, none}, 0, 0, {0, 0}, false, 0, -1, 0, false, false},
        {"the last of three pieces deals three new ones",
         Board{}, {none, kSingle, none}, 0, 1, {0, 0}, true, 0, -1, 0, true, false},
        {"a piece left: no refill",
         Board{}, {kSingle, kSingle, none}, 0, 1, {0, 0}, true, 0, -1, 0, false, false},
        {"what is left fits nowhere: game over",
         CheckerBoard(), {kSingle, kSquare3, kLine3V}, 0, 0, {0, 0}, true, 0, -1, 0, false, true},
        {"a piece that still fits: play goes on",
         CheckerBoard(), {kSingle, kSquare3, kSingle}, 0, 0, {0, 0}, true, 0, -1, 0, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Clear points are a base for the line count plus a bonus for the combo before the drop.
        // One line is worth 100; combos 1, 2 and 6 add 1000, 3000 and 100000, and 40 adds no more
        // than 6. The bonus doesn't scale with the lines: 4 lines at combo 5 give 16000 + 81000 =
        // 97000.
        SCOPED_TRACE(c.what);
        Game g = GameOn(c.board, c.slots, c.combo);
        // A score other than zero shows that points are added to it, and that a refused drop
        // leaves it alone.
        g.SetScore(500);
        // Board and slots are copied, since the drop changes the game in place.
        const Board before = g.board();
        const std::vector<SlotRecord> slotsBefore = g.slots();
        const MoveResult r = g.Drop(c.slot, c.anchor);
        // The checks that follow depend on this one, so a mismatch ends the whole test, not just
        // this case.
        ASSERT_EQ(r.placed, c.placed);
        EXPECT_EQ(r.comboBefore, c.combo);
        // A refused drop keeps the combo, while a placed one that clears nothing resets it: 2
        // stays 2 in the first kind, 3 becomes 0 in the second.
        EXPECT_EQ(r.comboAfter, c.comboAfter);
        EXPECT_EQ(g.combo(), c.comboAfter);
        if (!c.placed) {
            EXPECT_EQ(g.board(), before);
            EXPECT_EQ(g.slots(), slotsBefore);
            EXPECT_EQ(g.score(), 500);
            EXPECT_FALSE(g.isGameOver());
            continue;
        }
        // A placed case has a piece in its slot, so both the optional and the table lookup hold a
        // value here.
        const int blocks =
            int(g.pieces()
                    .Find(c.slots[size_t(c.slot)]->index, c.slots[size_t(c.slot)]->variant)
                    ->offsets.size());
        EXPECT_EQ(r.placement.lines(), c.lines);
        EXPECT_EQ(r.placementScore.from, 500);
        EXPECT_EQ(r.placementScore.points(), 10 * blocks);
        // A drop without a line has no clear step at all, rather than one worth 0 points.
        ASSERT_EQ(r.clearScore.has_value(), c.clearPoints >= 0);
        if (r.clearScore) {
            // The two steps form a chain: a single that completes a row goes from 500 to 510, then
            // from 510 to 610.
            EXPECT_EQ(r.clearScore->from, r.placementScore.to);
            EXPECT_EQ(r.clearScore->points(), c.clearPoints);
        }
        // The -1 that marks a missing clear step counts as 0. The 6-line case ends at 500 + 50 +
        // 256000 = 256550.
        EXPECT_EQ(g.score(), 500 + 10 * blocks + std::max(0, c.clearPoints));
        for (int row : r.placement.rows)
            for (int col = 0; col < 8; ++col)
                EXPECT_FALSE(g.board().IsOccupied({col, row})) << "row " << row << " cleared";
        for (int col : r.placement.cols)
            for (int row = 0; row < 8; ++row)
                EXPECT_FALSE(g.board().IsOccupied({col, row})) << "column " << col << " cleared";
        EXPECT_EQ(r.refilled, c.refilled);
        EXPECT_EQ(r.gameOver, c.over);
        EXPECT_EQ(g.isGameOver(), c.over);
        EXPECT_EQ(r.slots, g.slots());
        for (int k = 0; k < 3; ++k) {
            const SlotRecord& s = g.slots()[size_t(k)];
            // The refill is tested first because the used slot gets a new piece as well, so the
            // rule that it empties doesn't hold then.
            if (c.refilled)
                EXPECT_TRUE(s.hasPiece) << "slot " << k;
            else if (k == c.slot)
                EXPECT_FALSE(s.hasPiece) << "the used slot empties";
            else
                EXPECT_EQ(s.hasPiece, slotsBefore[size_t(k)].hasPiece) << "slot " << k;
            const std::optional<Piece> piece = g.PieceIn(k);
            // Slots are judged against the board after the clear, so a piece may become usable
            // through the very drop that cleared its lines. An empty slot counts as unusable.
            EXPECT_EQ(s.enabled, piece && g.board().AnyFit(*piece)) << "slot " << k << " judged";
        }
    }
}

TEST(GameDropTest, ClearingMovesInARowRaiseTheComboUntilAMoveClearsNothing) {
    Game g = GameOn(Board{}, {kSingle, kSingle, kSingle}, 0);
    std::vector<int> combos;
    std::vector<int> clears;
    // Three single-row clears in a row, then a move that clears nothing, then a clear.
    for (int move = 0; move < 5; ++move) {
        // A reference into the game, so the row below is laid on its own board without a drop that
        // would touch score or combo.
        Board& b = g.board();
        if (move != 3)
            for (int c = 1; c < 8; ++c)
                b.SetBlock({c, 4}, 2);
        // With all three slots filled before each move, two pieces remain after it, so no random
        // refill comes into play.
        for (int k = 0; k < 3; ++k)
            g.SetSlot(k, kSingle.index, kSingle.variant);
        const MoveResult r = g.Drop(0, move == 3 ? CellPos{0, 0} : CellPos{0, 4});
        ASSERT_TRUE(r.placed);
        combos.push_back(r.comboAfter);
        clears.push_back(r.clearScore ? r.clearScore->points() : 0);
        // Takes away the block of the move that cleared nothing, so the last move starts from an
        // empty board like the first.
        if (move == 3)
            g.board().ClearCell({0, 0});
    }
    EXPECT_EQ(combos, (std::vector<int>{1, 2, 3, 0, 1}));
    // The bonus follows the combo before each move: 100 + 0, 100 + 1000, 100 + 3000, no clear,
    // then 100 + 0 again after the reset.
    EXPECT_EQ(clears, (std::vector<int>{100, 1100, 3100, 0, 100}));
}

TEST(GameDropTest, TheBestScoreRisesWithTheScoreOncePassed) {
    Game g(ContentTable(), 1);
    g.SetScore(900);
    g.SetBestScore(950);
    // 900 + 100 = 1000 passes the best of 950, so the best follows the score.
    const ScoreStep up = g.AddScore(100);
    EXPECT_TRUE(up.newBest);
    EXPECT_EQ(g.bestScore(), 1000);
    EXPECT_TRUE(g.AddScore(10).newBest) << "every addition past the best raises it";
    // Setting the score back leaves the best at 1010, and 110 is below it.
    g.SetScore(100);
    EXPECT_FALSE(g.AddScore(10).newBest);
    EXPECT_EQ(g.bestScore(), 1010);
    g.SetScore(std::numeric_limits<int>::max() - 5);
    // A plain sum would pass the largest int by 95, and signed overflow is undefined in C++, so
    // the addition has to stop at the limit.
    EXPECT_EQ(g.AddScore(100).to, std::numeric_limits<int>::max()) << "saturates";
}

TEST(GamePreviewTest, RowsAndColumnsTheDropWouldComplete) {
    // Column 4 full but for rows 2 to 4; row 3 full but for column 4.
    Board b;
    for (int r = 0; r < 8; ++r)
        if (r < 2 || r > 4)
            b.SetBlock({4, r}, 1);
    // Copied before row 3 is added, so b keeps its three-cell gap in column 4 and crossing ends
    // with the one gap at (4, 3).
    Board crossing = b;
    for (int c = 0; c < 8; ++c)
        if (c != 4)
            crossing.SetBlock({c, 3}, 1);
    crossing.SetBlock({4, 2}, 1);
    crossing.SetBlock({4, 4}, 1);

    // The game is const, so this compiles only while Preview is a const method.
    const Game column = GameOn(b, {kLine3V, kSingle, std::nullopt}, 0);
    const PreviewResult col = column.Preview(0, {4, 2});
    ASSERT_TRUE(col.fits);
    // Vector equality covers the order too: the cells come from the anchor upwards.
    EXPECT_EQ(col.cells, (std::vector<CellPos>{{4, 2}, {4, 3}, {4, 4}}));
    EXPECT_EQ(col.cols, (std::vector<int>{4})) << "the column is completed";
    EXPECT_TRUE(col.rows.empty()) << "no row is";
    EXPECT_EQ(column.board(), b) << "a preview changes nothing";

    const Game both = GameOn(crossing, {kSingle, std::nullopt, std::nullopt}, 0);
    const PreviewResult cross = both.Preview(0, {4, 3});
    ASSERT_TRUE(cross.fits);
    EXPECT_EQ(cross.rows, (std::vector<int>{3}));
    EXPECT_EQ(cross.cols, (std::vector<int>{4}));
    // The cell is free, so the piece fits, yet it completes nothing: a fit and a completed line
    // are reported separately.
    const PreviewResult elsewhere = both.Preview(0, {0, 0});
    EXPECT_TRUE(elsewhere.fits);
    EXPECT_TRUE(elsewhere.rows.empty() && elsewhere.cols.empty());

    // What the preview promises is what the drop clears.
    Game drop = GameOn(b, {kLine3V, kSingle, std::nullopt}, 0);
    // The drop gets a game of its own, because column is needed unchanged for the refused previews
    // below.
    const MoveResult r = drop.Drop(0, {4, 2});
    EXPECT_EQ(r.placement.cols, col.cols);
    EXPECT_EQ(r.placement.rows, col.rows);

    // From row 0 the line would need rows 0 to 2, and rows 0 and 1 of column 4 are taken. A
    // refused preview hands back empty lists, not the part that would fit.
    const PreviewResult no = column.Preview(0, {4, 0});
    EXPECT_FALSE(no.fits);
    EXPECT_TRUE(no.cells.empty() && no.rows.empty() && no.cols.empty());
    EXPECT_FALSE(column.Preview(2, {0, 0}).fits) << "an empty slot";
}

TEST(GameDealTest, ADealHasAtMostOneLargeShapeAndFollowsItsSeed) {
    // Two games share seed 42 and must agree on every deal; the third has another seed and must
    // part from them at least once.
    Game a(ContentTable(), 42), b(ContentTable(), 42), other(ContentTable(), 43);
    std::set<int> seen;
    bool differs = false;
    for (int i = 0; i < 2000; ++i) {
        a.Deal();
        b.Deal();
        other.Deal();
        ASSERT_EQ(a.slots(), b.slots()) << "one seed, one deal";
        // Gathered over all rounds, since two seeds may well give the same three pieces in a
        // single deal.
        differs = differs || a.slots() != other.slots();
        int large = 0;
        for (const SlotRecord& s : a.slots()) {
            ASSERT_TRUE(s.hasPiece);
            ASSERT_NE(a.pieces().Find(s.index, s.variant), nullptr);
            EXPECT_TRUE(s.enabled) << "everything fits an empty board";
            large += PieceTable::IsGroupIndex(s.index) ? 1 : 0;
            seen.insert(s.index);
        }
        // Large shapes are counted per deal, not per slot: any slot may hold one, but no two slots
        // at the same time.
        ASSERT_LE(large, 1);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(seen.size(), a.pieces().families.size()) << "every family comes up";
}

TEST(GameDealTest, ContinueEmptiesTheBoardAndKeepsTheScoreRestartStartsAfresh) {
    Game g = GameOn(CheckerBoard(), {kSingle, kSquare3, kLine3V}, 4);
    g.SetScore(1234);
    // The reward sits on a cell before the board is emptied, to tell clearing a cell from
    // resetting it.
    g.board().SetReward({0, 1}, 2, 3);
    // The single completes no line and neither piece left fits, so the game ends here with 10 more
    // points.
    ASSERT_TRUE(g.Drop(0, {0, 0}).gameOver);

    g.Continue();
    EXPECT_FALSE(g.isGameOver());
    EXPECT_TRUE(g.board().IsEmpty());
    EXPECT_EQ(g.board().at({0, 1}).rewardType, 2) << "a cleared cell keeps its reward";
    EXPECT_EQ(g.board().at({1, 0}).blockIndex, 1) << "and its block index";
    EXPECT_EQ(g.score(), 1244) << "the score stays (with the last drop's 10)";
    EXPECT_EQ(g.combo(), 0);
    EXPECT_EQ(g.continues(), 1);
    for (const SlotRecord& s : g.slots())
        EXPECT_TRUE(s.hasPiece && s.enabled);

    // Continue left the board empty, so a block is put back, on the reward's own cell, to give
    // Restart something to remove.
    g.board().SetBlock({0, 1}, 5);
    g.Restart();
    EXPECT_TRUE(g.board().IsEmpty());
    EXPECT_EQ(g.board().at({0, 1}).rewardType, 0) << "a new game takes the rewards away";
    EXPECT_EQ(g.score(), 0);
    EXPECT_EQ(g.combo(), 0);
    EXPECT_EQ(g.continues(), 0);
    EXPECT_FALSE(g.isGameOver());
    for (const SlotRecord& s : g.slots())
        EXPECT_TRUE(s.hasPiece && s.enabled);
}

TEST(GameSaveTest, TheSavedTextRestoresTheSameGame) {
    Game g(ContentTable(), 5);
    // A new game has empty slots; Restart deals the first three pieces.
    g.Restart();
    // Play a while: every drop at the first anchor that fits.
    for (int move = 0; move < 30 && !g.isGameOver(); ++move) {
        for (int k = 0; k < 3; ++k) {
            const std::optional<Piece> piece = g.PieceIn(k);
            // The first slot whose piece fits is used and the inner loop left, so each move is one
            // drop. AnyFit comes first because the result of FirstFit is dereferenced unchecked.
            if (piece && piece->offsets.size() && g.board().AnyFit(*piece)) {
                ASSERT_TRUE(g.Drop(k, *g.board().FirstFit(*piece)).placed);
                break;
            }
        }
    }
    g.board().SetReward({2, 2}, 3, 1);
    const std::string text = g.Save();
    EXPECT_EQ(text, SavedGame::Write(g.board(), g.slots(), g.score(), false));

    // A different seed, so equal slots must come from the text and not from the same random
    // sequence.
    Game back(ContentTable(), 99);
    const LoadResult loaded = back.Load(text);
    EXPECT_TRUE(loaded.parsed && loaded.complete) << loaded.stoppedAt;
    EXPECT_EQ(back.board(), g.board());
    EXPECT_EQ(back.slots(), g.slots());
    EXPECT_EQ(back.score(), g.score());
    // Saving the restored game also catches a value that the comparisons above don't cover.
    EXPECT_EQ(back.Save(), text) << "byte for byte";

    // A slot naming a piece the table lacks stops the restore there; the cells stay.
    std::string bad = text;
    // The searched text is 13 characters long, so panel points just past its bracket, at the start
    // of the first slot's entry. The replaced length runs up to and including that entry's closing
    // bracket, which keeps the text well formed.
    const size_t panel = bad.find("\"PanelData\":[") + 13;
    bad.replace(panel, bad.find(']', panel) - panel + 1, "[true,77,0,true]");
    Game partial(ContentTable(), 1);
    const LoadResult stopped = partial.Load(bad);
    // Parsed and complete are separate results: the text is still readable, but its content can't
    // be fully applied.
    EXPECT_TRUE(stopped.parsed);
    EXPECT_FALSE(stopped.complete);
    EXPECT_EQ(stopped.stoppedAt, "a piece outside the template table");
    EXPECT_EQ(partial.board(), g.board());
    // The restore goes through cells, then slots, then score, so stopping at a slot leaves the
    // score at its starting 0.
    EXPECT_EQ(partial.score(), 0);
    EXPECT_FALSE(Game(ContentTable(), 1).Load("not json").parsed);
}

}  // namespace
}  // namespace lb::test
