// Puzzle stages: stars against par, the seeded deal, winning and losing small layouts, the
// pack's text, and the shipped map "basic", every stage of which the hint solver wins in par.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/game/PieceShapes.h"
#include "game/board/HintSolver.h"
#include "game/board/Stage.h"
#include "game/board/StagePack.h"

namespace lb::test {
namespace {

/// A deal table of one family: every piece dealt is `shape`.
PieceTable OnlyShape(std::vector<CellPos> shape) {
    // With one family holding one piece, whatever the seed draws is this shape, so a test can name
    // slots and cells without knowing the deal.
    return {{{Piece{0, std::move(shape)}}}, {100}};
}

/// A layout from rows of text, the top row first: '.' empty, a digit a colour number.
MapLayout Layout(std::vector<std::string> rows) {
    MapLayout layout;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Text reads downwards but rows count from the bottom, so the last string is row 0: of
        // eight strings the first is row 7, while a lone string is row 0. The row is not bounded
        // here, so pass at most eight strings.
        const int row = int(rows.size() - 1 - i);
        // Text past column 7 is ignored and a short string leaves the rest of its row empty. A
        // digit is cast straight to its colour number, '5' to 5, so this notation reaches no
        // colour above 9.
        for (int col = 0; col < 8 && col < int(rows[i].size()); ++col)
            if (rows[i][size_t(col)] != '.')
                layout.Set(col, row, TileColorType(rows[i][size_t(col)] - '0'));
    }
    return layout;
}

TEST(StageRules, StarsAgainstPar) {
    struct Case {
        int moves, par, stars;
    };
    // The cases fit a two-star limit of one and a half times par. At par 5 the limit is 7.5, so 7
    // moves earn two stars and 8 earn one; at par 2 it is 3, so 3 earn two and 4 earn one. Any
    // excess still keeps one star, but a par of 0 gives none.
    for (const Case& c : {Case{5, 5, 3},
                          {1, 5, 3},
                          {6, 5, 2},
                          {7, 5, 2},
                          {8, 5, 1},
                          {3, 2, 2},
                          {4, 2, 1},
                          {40, 2, 1},
                          {3, 0, 0}})
        EXPECT_EQ(StageRules::Stars(c.moves, c.par), c.stars)
            << c.moves << " moves against par " << c.par;
}

// Colours 1 to 10 and 11 to 20 share the ten block indexes, so Type11 shows the same block as
// Type1. None needs -1, because 0 is already a real index.
TEST(StageRules, ColourNumbersShowBlockIndexes) {
    EXPECT_EQ(StageRules::BlockIndexOf(TileColorType::None), -1);
    EXPECT_EQ(StageRules::BlockIndexOf(TileColorType::Type1), 0);
    EXPECT_EQ(StageRules::BlockIndexOf(TileColorType::Type10), 9);
    EXPECT_EQ(StageRules::BlockIndexOf(TileColorType::Type11), 0);
    EXPECT_EQ(StageRules::BlockIndexOf(TileColorType::Type20), 9);
}

TEST(Stage, AStageDealsTheSamePiecesEveryTime) {
    const PieceTable table = game::PieceDealTable();
    const MapLayout layout = Layout({"1......."});
    // Played the same way, a stage deals the same; another stage or map deals otherwise.
    auto play = [&](const std::string& map, int number) {
        Stage stage(layout, map, number, 1, table);
        std::vector<SlotRecord> dealt;
        // The cap of 12 moves also ends a run that wins on the way: a won stage refuses drops and
        // is not lost, so the loop would otherwise never stop.
        for (int move = 0; move < 12 && !stage.Lost(); ++move) {
            // All slots are recorded before each move, emptied ones included, so a waiting piece
            // appears again in the next round. Two runs match only if both the deals and the moves
            // match.
            for (const SlotRecord& s : stage.game().slots())
                dealt.push_back(s);
            // The move is the first slot whose piece fits, at its first fit. This rule has no
            // chance in it, so runs over the same layout can differ only through what is dealt.
            for (int k = 0; k < Game::kSlots; ++k)
                if (const auto piece = stage.game().PieceIn(k))
                    if (const auto at = stage.board().FirstFit(*piece)) {
                        stage.Drop(k, *at);
                        break;
                    }
        }
        return dealt;
    };
    EXPECT_EQ(play("basic", 4), play("basic", 4));
    EXPECT_NE(play("basic", 4), play("basic", 5));
    EXPECT_NE(play("basic", 4), play("basic2", 4));
    EXPECT_NE(StageRules::Seed("basic", 4), StageRules::Seed("basic", 5));
}

TEST(StageSave, ItsTextRoundTripsAndBadTextsAreRefused) {
    // The goal sets both the highest and the lowest of 64 bits. A signed read would overflow and a
    // double, with 53 significant bits, would drop the low one, so the round trip shows that the
    // text keeps the value exactly.
    const StageSave save{{"basic", 7, 12, 0x8000000000000001ull, 5, 3, Layout({"1"}).ToText()},
                         "{\"x\":1}"};
    const auto back = StageSave::Read(save.Write());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->progress.mapName, "basic");
    EXPECT_EQ(back->progress.number, 7);
    EXPECT_EQ(back->progress.goal, 0x8000000000000001ull);
    EXPECT_EQ(back->progress.moves, 5);
    EXPECT_EQ(back->progress.deals, 3);
    EXPECT_EQ(back->game, save.game);
    EXPECT_EQ(back->progress.layout, save.progress.layout);
    // The first three have no members to read. The others fail on a map name that is not allowed,
    // stage 90 where stages run from 0 to 89, a goal that is no number, and a negative move count.
    for (const char* bad :
         {"", "[]", "{}",
          R"({"map":"MapInfo","stage":0,"par":1,"goal":"1","moves":0,"deals":1,"game":""})",
          R"({"map":"basic","stage":90,"par":1,"goal":"1","moves":0,"deals":1,"game":""})",
          R"({"map":"basic","stage":0,"par":1,"goal":"x","moves":0,"deals":1,"game":""})",
          R"({"map":"basic","stage":0,"par":1,"goal":"1","moves":-1,"deals":1,"game":""})"}) {
        // Each case holds one fault; the layout is a sound one.
        std::string text = bad;
        // The layout goes in just before the game member. Without it these texts would be refused
        // for the missing layout, and their own fault would go untested.
        if (const size_t at = text.find(R"("game":"")"); at != std::string::npos)
            text.insert(at, "\"layout\":\"" + MapLayout{}.ToText() + "\",");
        EXPECT_FALSE(StageSave::Read(text)) << text;
    }
    EXPECT_FALSE(StageSave::Read(
        R"({"map":"basic","stage":0,"par":1,"goal":"1","moves":0,"deals":1,"game":""})"))
        << "a save without its layout";
}

TEST(Stage, WinsWhenTheLastLayoutBlockIsCleared) {
    // Row 0 lacks its last cell; one single block there clears it and wins.
    Stage stage(Layout({"1234567."}), "t", 0, 1, OnlyShape({{0, 0}}));
    EXPECT_EQ(stage.progress().BlocksLeft(), 7);
    EXPECT_FALSE(stage.Won());
    // A refused drop costs nothing: the piece stays in slot 0 for the next line to use, and the
    // move count below is still 1.
    EXPECT_FALSE(stage.Drop(0, {0, 0}).placed) << "a layout block holds that cell";
    const Placement p = stage.Drop(0, {7, 0}).placement;
    ASSERT_TRUE(p.placed);
    EXPECT_EQ(p.rows, std::vector<int>{0});
    EXPECT_TRUE(stage.Won());
    EXPECT_FALSE(stage.Lost());
    EXPECT_EQ(stage.progress().moves, 1);
    EXPECT_EQ(StageRules::Stars(stage.progress().moves, stage.progress().par), 3);
    EXPECT_FALSE(stage.Drop(1, {7, 7}).placed) << "a won stage takes no more moves";
    EXPECT_EQ(stage.game().score(), 10 + Board::ClearScore(1, 0));
    // The best score already stands above anything scored here, so play in a stage cannot set a
    // record.
    EXPECT_FALSE(stage.game().bestScore() <= stage.game().score()) << "no best score is raised";
}

TEST(Stage, BlocksPlacedOnClearedCellsAreNotTheGoal) {
    // The fifth string from the top is row 3, so the 5 lies at (3, 3). With the seven blocks of
    // row 0 that makes eight goal blocks.
    Stage stage(Layout({"........", "........", "........", "........", "...5....", "........",
                        "........", "1234567."}),
                "t", 0, 3, OnlyShape({{0, 0}}));
    ASSERT_EQ(stage.progress().BlocksLeft(), 8);
    ASSERT_TRUE(stage.Drop(0, {7, 0}).placed);
    EXPECT_EQ(stage.progress().BlocksLeft(), 1) << "the block at (3, 3) is left";
    // This block lands on a cell that the clear of row 0 emptied. The count stays at 1, since only
    // blocks of the original layout are counted.
    ASSERT_TRUE(stage.Drop(1, {0, 0}).placed);
    EXPECT_EQ(stage.progress().BlocksLeft(), 1);
    // The slots were used up: a second deal.
    ASSERT_TRUE(stage.Drop(2, {1, 0}).placed);
    // The opening deal counts as the first, and slots refill only once all three are empty.
    EXPECT_EQ(stage.progress().deals, 2);
    EXPECT_TRUE(stage.game().slots()[0].hasPiece);
    // Column 3 filled around the goal block clears it.
    for (int row = 0; row < 8; ++row) {
        if (row == 3)
            continue;
        // Take the first slot still holding a piece. The search ends because an emptied set is
        // dealt anew at once, so some slot is filled while the stage is in play.
        int slot = 0;
        while (!stage.game().slots()[size_t(slot)].hasPiece)
            ++slot;
        ASSERT_TRUE(stage.Drop(slot, {3, row}).placed) << "row " << row;
    }
    EXPECT_TRUE(stage.Won());
    // One move cleared row 0, two placed blocks on it and seven filled column 3 around the goal
    // block.
    EXPECT_EQ(stage.progress().moves, 10);
}

TEST(Stage, LostWhenNoPieceFits) {
    // A checkerboard leaves no room for a 2 x 2 square: lost from the start.
    std::vector<std::string> rows;
    // Alternate rows are shifted by one cell, so every 2 x 2 square covers two blocks, and no row
    // or column is full.
    for (int r = 0; r < 8; ++r)
        rows.push_back(r % 2 ? "1.1.1.1." : ".1.1.1.1");
    Stage stage(Layout(rows), "t", 0, 5, OnlyShape({{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_TRUE(stage.Lost());
    EXPECT_FALSE(stage.Won());
    EXPECT_FALSE(stage.Drop(0, {0, 0}).placed);
    const HintSolver solver(OnlyShape({{0, 0}, {1, 0}, {0, 1}, {1, 1}}).families);
    // The solver must also cope with a stage that is over before its first move, returning no win
    // and an empty list.
    const StageSolution s = SolveStage(stage, solver);
    EXPECT_FALSE(s.won);
    EXPECT_TRUE(s.moves.empty());
}

TEST(StagePack, TextRoundTripsAndStopsAtTheFirstBadLine) {
    // The second stage has no par, so the round trip also covers an entry whose par is left out.
    StagePack pack{"basic", {{Layout({"11......"}), 2}, {Layout({"2.2....."}), std::nullopt}}};
    const std::string text = pack.ToText();
    const StagePackReading back = ReadStagePack("basic", text);
    EXPECT_TRUE(back.stoppedAt.empty()) << back.stoppedAt;
    EXPECT_EQ(back.pack.stages, pack.stages);

    const std::string first = text.substr(0, text.find('\n') + 1);
    const std::string zipped = Layout({"1......."}).Zip();
    struct Case {
        std::string second;  // the line after a good first one
        std::string stop;    // what the reading names, empty when it reads both
    };
    // Blank lines at the end and a carriage return are accepted, but a blank line with a stage
    // after it is a fault. Names must count up from 0, so a second basic_0 is refused where
    // basic_1 is due.
    const Case cases[] = {
        {"{\"basic_1\":\"" + zipped + "\"}\n\n\n", ""},
        {"{\"basic_1\":\"" + zipped + "\",\"par\":4}\r\n", ""},
        {"not json\n", "line 2: not a JSON object"},
        {"{\"basic_0\":\"" + zipped + "\"}\n", "line 2: no layout named basic_1"},
        {"{\"basic_1\":\"AAAA\"}\n", "line 2: a damaged layout"},
        {"{\"basic_1\":\"" + MapLayout{}.Zip() + "\"}\n", "line 2: a layout without blocks"},
        {"{\"basic_1\":\"" + zipped + "\",\"par\":0}\n", "line 2: a par that is"},
        {"{\"basic_1\":\"" + zipped + "\",\"par\":\"3\"}\n", "line 2: a par that is"},
        {"\n{\"basic_1\":\"" + zipped + "\"}\n", "line 2: a blank line between stages"},
    };
    for (const Case& c : cases) {
        const StagePackReading r = ReadStagePack("basic", first + c.second);
        // Only the start of the message is compared, which lets the par cases name a part of it.
        // The stage count then shows that entries before the bad line are kept.
        EXPECT_EQ(r.stoppedAt.substr(0, c.stop.size()), c.stop) << c.second;
        EXPECT_EQ(r.pack.stages.size(), c.stop.empty() ? 2u : 1u) << c.second;
    }
    for (const char* name : {"MapInfo", "UserData", "StageInfo", "", "a/b", "basic 2"})
        EXPECT_FALSE(IsStageMapName(name)) << name;
    EXPECT_TRUE(ReadStagePack("MapInfo", text).pack.stages.empty());
    EXPECT_TRUE(IsStageMapName("basic-2_x"));
}

TEST(StagePack, EditorListsGiveTheirLayoutsInOrder) {
    const MapLayout a = Layout({"1......."}), b = Layout({"..3....."});
    int skipped = 0;
    // Unlike a pack, an editor list is read past its faults and its names do not matter. The
    // number 7 and the layout without blocks are the two skipped; the blank line is not counted,
    // and the last line needs no newline.
    const auto layouts =
        ReadEditorList("{\"x\":\"" + a.Zip() + "\"}\n{\"y\":7}\n\n{\"basic_9\":\"" + b.Zip() +
                           "\"}\n{\"e\":\"" + MapLayout{}.Zip() + "\"}",
                       skipped);
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(layouts[0], a);
    EXPECT_EQ(layouts[1], b);
    EXPECT_EQ(skipped, 2);
}

TEST(StagePack, EveryShippedStageIsWonBySolverInItsPar) {
    std::ifstream in(std::string(LB_SOURCE_DIR) + "/assets/maps/basic.txt");
    ASSERT_TRUE(in) << "assets/maps/basic.txt is missing";
    std::stringstream text;
    text << in.rdbuf();
    const StagePackReading read = ReadStagePack("basic", text.str());
    EXPECT_TRUE(read.stoppedAt.empty()) << read.stoppedAt;
    // Without this floor, a pack that read as empty would pass the loop below with nothing
    // checked.
    ASSERT_GE(read.pack.stages.size(), 30u);
    const PieceTable table = game::PieceDealTable();
    const HintSolver solver(table.families);
    int firstPar = 0, lastPar = 0;
    for (size_t n = 0; n < read.pack.stages.size(); ++n) {
        const StageEntry& e = read.pack.stages[n];
        ASSERT_TRUE(e.par) << "stage " << n << " has no par";
        // The pieces follow from the map name, the stage number and the deal table. Reordering
        // stages, renaming the map or changing the table alters the deals, and the pars in the
        // file must then be worked out again.
        const StageSolution s = SolveStage(Stage(e.layout, "basic", int(n), *e.par, table), solver);
        EXPECT_TRUE(s.won) << "stage " << n;
        EXPECT_EQ(int(s.moves.size()), *e.par) << "stage " << n;
        (n == 0 ? firstPar : lastPar) = *e.par;
    }
    // The loop leaves the par of the last stage in lastPar, so only the two ends are compared; a
    // dip between them is allowed.
    EXPECT_LT(firstPar, lastPar) << "the stages rise in difficulty";
}

}  // namespace
}  // namespace lb::test
