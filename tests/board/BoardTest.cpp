// The board's rules as a plain value: the fit test, what a placement does, the clear score
// and the saved game's text both ways.

#include <gtest/gtest.h>

#include "board/BoardValues.h"

namespace lb::test {
namespace {

// A piece is its block index followed by the offsets of its blocks from the anchor, as column and
// row. The index is what a placed block leaves in its cell.
const Piece kSingle{0, {{0, 0}}};
const Piece kSquare3{6, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}};
const Piece kVertical3{2, {{0, 0}, {0, 1}, {0, 2}}};
// An L turned so that its anchor is the corner and its arms reach left and down.
const Piece kCornerLeftDown{3, {{0, 0}, {-1, 0}, {0, -1}}};

TEST(BoardTest, FitsOnlyWhereEveryBlockLandsOnAFreeCellOfTheBoard) {
    const Board empty;
    struct Case {
        const char* what;
        const Piece& piece;
        CellPos anchor;
        bool fits;
    };
    // Columns and rows run from 0 to 7. The 3 x 3 square at (5, 5) ends on 7 and fits; at column 6
    // it would need column 8. The corner piece at (1, 1) reaches (0, 1) and (1, 0), while at
    // column 0 or row 0 one arm lands on -1.
    const Case cases[] = {
        {"square inside", kSquare3, {5, 5}, true},
        {"square past the right edge", kSquare3, {6, 0}, false},
        {"square past the top edge", kSquare3, {0, 6}, false},
        {"negative offsets at the corner they reach from", kCornerLeftDown, {1, 1}, true},
        {"negative offsets past the left edge", kCornerLeftDown, {0, 3}, false},
        {"negative offsets past the bottom edge", kCornerLeftDown, {3, 0}, false},
        {"anchor outside", kSingle, {8, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(empty.Fits(c.piece, c.anchor), c.fits) << c.what;

    Board b;
    b.SetBlock({6, 6}, 4);
    EXPECT_FALSE(b.Fits(kSquare3, {5, 5})) << "one block on an occupied cell";
    EXPECT_TRUE(b.Fits(kSquare3, {5, 2}));
    EXPECT_TRUE(b.Fits(Piece{}, {0, 0})) << "an empty piece fits";
}

TEST(BoardTest, FirstFitScansRowsFromTheBottomAndFindsTheLastCell) {
    // Only the top right 3 x 1 column is free: the vertical line fits at its bottom only.
    Board b = BoardOf({
        "#######.",
        "#######.",
        "#######.",
        "########",
        "########",
        "########",
        "########",
        "########",
    });
    EXPECT_EQ(b.FirstFit(kVertical3), (CellPos{7, 5}));
    EXPECT_TRUE(b.AnyFit(kSingle));
    EXPECT_FALSE(b.AnyFit(kSquare3));
    // Row 0 is ruled out by the arm reaching down and column 0 by the arm reaching left, so (1, 1)
    // is the lowest and leftmost anchor.
    EXPECT_EQ(Board{}.FirstFit(kCornerLeftDown), (CellPos{1, 1}));
}

TEST(BoardTest, PlaceFillsTheCellsClearsCompletedLinesAndScores) {
    // Row 2 and column 4 complete but for (4, 2); a vertical line anchored there fills it and
    // also (4, 3) and (4, 4).
    Board b;
    for (int c = 0; c < 8; ++c)
        if (c != 4)
            b.SetBlock({c, 2}, 5);
    // Rows 2 to 4 of the column stay open for the three blocks; a block in one of them would make
    // the piece not fit.
    for (int r = 0; r < 8; ++r)
        if (r < 2 || r > 4)
            b.SetBlock({4, r}, 7);
    b.SetBlock({0, 0}, 1);
    b.SetReward({0, 2}, 1, 3);

    // Two lines without a combo score 1000, and three blocks at 10 each add 30. The column is
    // complete only once all three blocks are down, and the cell at the crossing counts for both
    // lines.
    const Placement p = b.Place(kVertical3, {4, 2}, 0);
    ASSERT_TRUE(p.placed);
    EXPECT_EQ(p.cells, (std::vector<CellPos>{{4, 2}, {4, 3}, {4, 4}}));
    EXPECT_EQ(p.rows, std::vector<int>{2});
    EXPECT_EQ(p.cols, std::vector<int>{4});
    EXPECT_EQ(p.placementPoints, 30);
    EXPECT_EQ(p.clearPoints, 1000);
    EXPECT_EQ(p.points(), 1030);
    EXPECT_EQ(b.occupied(), Board::Bit({0, 0})) << "only the block off both lines is left";
    EXPECT_EQ(b.at({4, 3}).blockIndex, 2) << "a cleared cell keeps the index of its block";
    EXPECT_FALSE(b.at({4, 3}).isTempOnBlock);
    EXPECT_EQ(b.at({0, 2}).rewardType, 1) << "clearing leaves rewards alone";
    EXPECT_EQ(b.at({0, 2}).rewardCount, 3);

    const Board before = b;
    const Placement none = b.Place(kSquare3, {0, 0}, 0);
    EXPECT_FALSE(none.placed);
    EXPECT_TRUE(none.cells.empty());
    EXPECT_EQ(b, before) << "a piece that does not fit changes nothing";

    const Placement plain = b.Place(kSingle, {7, 7}, 3);
    EXPECT_EQ(plain.points(), 10) << "no line, no clear score whatever the combo";
}

TEST(BoardTest, ClearScoreByLinesAndCombo) {
    struct Case {
        int lines, combo, score;
    };
    // The expected scores are sums of two parts. One to four lines give 100, 1000, 4000 and 16000.
    // A combo of 1, 2 or 5 adds 1000, 3000 or 81000, and both 6 and 40 add 100000, so the bonus
    // has a ceiling. Three lines at combo 2 give 4000 + 3000 = 7000. Without a line the combo adds
    // nothing.
    const Case cases[] = {{1, 0, 100},    {1, 1, 1100},    {1, 2, 3100},  {1, 5, 81100},
                          {1, 6, 100100}, {1, 40, 100100}, {2, 0, 1000},  {2, 1, 2000},
                          {3, 0, 4000},   {3, 2, 7000},    {4, 0, 16000}, {4, 6, 116000},
                          {6, 0, 256000}, {0, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Board::ClearScore(c.lines, c.combo), c.score)
            << c.lines << " lines, combo " << c.combo;
}

TEST(SavedGameTest, WritesTheCompactTextAndReadsItBack) {
    Board b;
    b.SetBlock({0, 0}, 3);
    b.SetBlock({1, 0}, 5);
    // A cleared cell keeps index 5 with both flags false and is saved as [false,false,0,0,5],
    // unlike a cell that never held a block, whose index is -1.
    b.ClearCell({1, 0});
    // A mark sets the second flag alone, while a block sets both.
    b.SetMark({2, 0}, true);
    b.SetReward({3, 0}, 2, 4);
    const std::vector<SlotRecord> slots{
        {true, 3, 1, true}, {false, 0, 0, false}, {true, 6, 0, false}};
    const std::string text = SavedGame::Write(b, slots, 4321, false);
    // rfind with position 0 can match only at the start, which makes this a prefix test. A cell is
    // written as block flag, mark flag, reward type, reward count and block index, with row 0
    // first.
    EXPECT_EQ(text.rfind(R"({"MapData":[[[true,true,0,0,3],[false,false,0,0,5],)"
                         R"([false,true,0,0,-1],[false,false,2,4,-1],[false,false,0,0,-1],)",
                         0),
              0u)
        << text.substr(0, 120);
    EXPECT_NE(text.find(R"(]]],"PanelData":[[true,3,1,true],[false],[true,6,0,false]],)"
                        R"("Score":4321,"IsAskUseItem":false})"),
              std::string::npos);

    // The 10 limits the block indices a save may hold and the 3 limits its slots.
    const auto read = SavedGame::Read(text, 10, 3);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->complete);
    Board back;
    for (const auto& [pos, cell] : read->cells)
        back.SetCell(pos, cell);
    EXPECT_EQ(back, b);
    EXPECT_EQ(read->slots, slots);
    EXPECT_EQ(read->score, 4321);
    EXPECT_EQ(read->isAskUseItem, false);
    EXPECT_EQ(SavedGame::Write(back, read->slots, 4321, false), text);
}

TEST(SavedGameTest, ReadingStopsAtTheFirstBadEntryAndKeepsWhatCameBefore) {
    struct Case {
        const char* json;
        size_t cells, slots;
        const char* stoppedAt;
    };
    // What comes before the bad entry is kept. In the first case that is one cell each from rows 0
    // and 1, then the short cell in row 2 ends the reading before Score. Of nine cells in a row
    // the first eight are kept, and of four slots the first three.
    const Case cases[] = {
        {R"({"MapData":[[[true,true,0,0,2]],[[true,true,0,0,2]],[[true]]],"Score":7})", 2, 0,
         "a short cell"},
        {R"({"MapData":[[[true,true,0,0,2],[true,true,0,0,99]]]})", 1, 0,
         "a block index without a sprite"},
        {R"({"MapData":[[],[],[],[],[],[],[],[],[]]})", 0, 0, "a row beyond the board"},
        {R"({"MapData":[[[false,false,0,0,-1],[false,false,0,0,-1],[false,false,0,0,-1],)"
         R"([false,false,0,0,-1],[false,false,0,0,-1],[false,false,0,0,-1],)"
         R"([false,false,0,0,-1],[false,false,0,0,-1],[false,false,0,0,-1]]]})",
         8, 0, "a cell beyond the board"},
        {R"({"PanelData":[[false],[false],[false],[false]],"Score":3})", 0, 3,
         "a slot beyond the slots"},
        {R"({"PanelData":[[true,1]]})", 0, 0, "a short slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = SavedGame::Read(c.json, 10, 3);
        // A stop still gives a result, with complete false and a reason; text that cannot be
        // parsed at all gives none.
        ASSERT_TRUE(read);
        EXPECT_FALSE(read->complete);
        EXPECT_EQ(read->cells.size(), c.cells);
        EXPECT_EQ(read->slots.size(), c.slots);
        EXPECT_FALSE(read->score) << "nothing after the stop is read";
        EXPECT_EQ(read->stoppedAt, c.stoppedAt);
    }
    const auto loose =
        SavedGame::Read(R"({"MapData":[[["yes",1,"a",null,"2"]]],"PanelData":"x"})", 10, 3);
    ASSERT_TRUE(loose && loose->complete);
    EXPECT_EQ(loose->cells.at(0).second, (Board::Cell{false, false, 0, 0, 0}))
        << "values of another type read as false or 0";
    // A row of another type restores no cells; the rows after it and the rest still count.
    const auto oddRow = SavedGame::Read(
        R"({"MapData":[7,[[true,true,0,0,2]]],"PanelData":[[true,1,0,true]],"Score":5})", 10, 3);
    ASSERT_TRUE(oddRow);
    EXPECT_TRUE(oddRow->complete) << oddRow->stoppedAt;
    ASSERT_EQ(oddRow->cells.size(), 1u);
    // The odd row still takes up number 0, so the cell after it belongs to row 1.
    EXPECT_EQ(oddRow->cells[0].first, (CellPos{0, 1}));
    EXPECT_EQ(oddRow->slots.size(), 1u);
    EXPECT_EQ(oddRow->score, 5);
    EXPECT_FALSE(SavedGame::Read("[[[[", 10, 3));
    // The brackets balance, so it is the nesting depth of 5000 that gets the text refused.
    EXPECT_FALSE(SavedGame::Parses(std::string(5000, '[') + std::string(5000, ']')));
}

}  // namespace
}  // namespace lb::test
