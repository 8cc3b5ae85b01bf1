// lustre-stagepack: turns a list of layouts saved by the map editor into a puzzle map (a pack
// with each stage's par from the hint solver), prints a pack's par table, and generates
// candidate layouts of rising difficulty that the solver wins with their stages' deals.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/game/PieceShapes.h"
#include "engine/text/ParseWhole.h"
#include "game/board/HintSolver.h"
#include "game/board/Stage.h"
#include "game/board/StagePack.h"

namespace {

// Bad arguments print this text to stderr with exit code 2; --help or -h prints it to stdout with
// 0.
constexpr const char* kUsage =
    "usage: lustre-stagepack make LIST.txt MAP OUT.txt\n"
    "       lustre-stagepack table PACK.txt MAP\n"
    "       lustre-stagepack generate COUNT MAP OUT.txt [SEED]\n"
    "  make      the layouts of an editor list (one {name: layout} a line) become the stages\n"
    "            of map MAP, each with its par (the hint solver's moves to win it with the\n"
    "            stage's deal); layouts the solver does not win are left out and named\n"
    "  table     prints each stage's blocks, par and the solver's result\n"
    "  generate  writes an editor list of COUNT layouts of rising difficulty, each won by\n"
    "            the solver at its place in map MAP\n";

// Reads the bytes unchanged. An empty file succeeds with an empty text; when the file does not
// open, `out` keeps its old value.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Writes a ".tmp" neighbour first and renames it over `path` only after a successful flush, so a
// failed write leaves an earlier file at `path` as it was. The inner block closes the stream
// before the rename.
bool WriteFile(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

// `moves` is the length of the solver's solution, which counts as a par only when `won` is true;
// Table prints it for lost stages too.
struct Solved {
    bool won = false;
    int moves = 0;
};

// `n` counts from 0 and goes into the stage together with the map name, so a result holds for that
// place in that map and a layout that moves to another place has to be solved again.
Solved Solve(const lb::MapLayout& layout, const std::string& map, int n,
             const lb::HintSolver& solver) {
    lb::Stage stage(layout, map, n, 0, lb::game::PieceDealTable());
    const lb::StageSolution s = lb::SolveStage(stage, solver);
    return {s.won, int(s.moves.size())};
}

// Returns 2 for a bad map name and 1 when a file cannot be read or written. Left-out layouts are
// only reported and do not change the exit code.
int Make(const std::string& listPath, const std::string& map, const std::string& outPath) {
    if (!lb::IsStageMapName(map)) {
        std::fprintf(stderr,
                     "lustre-stagepack: \"%s\" is not a map name (letters, digits, _ "
                     "and - only, not a stored key)\n",
                     map.c_str());
        return 2;
    }
    std::string text;
    if (!ReadFile(listPath, text)) {
        std::fprintf(stderr, "lustre-stagepack: cannot read %s\n", listPath.c_str());
        return 1;
    }
    int skipped = 0;
    const auto layouts = lb::ReadEditorList(text, skipped);
    if (skipped)
        std::fprintf(stderr, "lustre-stagepack: %d lines hold no layout with blocks\n", skipped);
    const lb::HintSolver solver(lb::game::PieceDealTable().families);
    lb::StagePack pack{map, {}};
    for (size_t i = 0; i < layouts.size(); ++i) {
        if (pack.stages.size() >= size_t(lb::StagePack::kMaxStages)) {
            std::fprintf(stderr, "lustre-stagepack: only the first 90 stages are kept\n");
            break;
        }
        // The place is the next free one in the pack, not the layout's index in the list. If
        // layout 2 loses as stage 2, layout 3 is solved as stage 2 next, so the pack has no gaps
        // and each par belongs to the place it was solved at.
        const int n = int(pack.stages.size());
        const Solved s = Solve(layouts[i], map, n, solver);
        if (!s.won) {
            std::fprintf(stderr,
                         "lustre-stagepack: layout %zu is not won by the solver as stage %d; "
                         "left out\n",
                         i + 1, n + 1);
            continue;
        }
        pack.stages.push_back({layouts[i], s.moves});
        std::fprintf(stderr, "stage %d: %d blocks, par %d\n", n + 1, layouts[i].PaintedCount(),
                     s.moves);
    }
    // The pack is written even when no layout was won; it then has no stages.
    if (!WriteFile(outPath, pack.ToText())) {
        std::fprintf(stderr, "lustre-stagepack: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("%s: %zu stages\n", outPath.c_str(), pack.stages.size());
    return 0;
}

// Doubles as a check of a pack: the exit code is 0 only if the whole text was read and every stage
// is won in exactly its stored par.
int Table(const std::string& packPath, const std::string& map) {
    std::string text;
    if (!ReadFile(packPath, text)) {
        std::fprintf(stderr, "lustre-stagepack: cannot read %s\n", packPath.c_str());
        return 1;
    }
    const lb::StagePackReading read = lb::ReadStagePack(map, text);
    if (!read.stoppedAt.empty())
        std::fprintf(stderr, "lustre-stagepack: the pack stops at %s\n", read.stoppedAt.c_str());
    const lb::HintSolver solver(lb::game::PieceDealTable().families);
    std::printf("| stage | blocks | par | solver |\n|---|---|---|---|\n");
    int bad = 0;
    for (size_t n = 0; n < read.pack.stages.size(); ++n) {
        const lb::StageEntry& e = read.pack.stages[n];
        const Solved s = Solve(e.layout, map, int(n), solver);
        // A stage without a stored par counts as bad even when the solver wins it.
        const bool ok = s.won && e.par && *e.par == s.moves;
        bad += ok ? 0 : 1;
        std::printf("| %zu | %d | %s | %s %d |\n", n + 1, e.layout.PaintedCount(),
                    e.par ? std::to_string(*e.par).c_str() : "-", s.won ? "won in" : "lost after",
                    s.moves);
    }
    return bad == 0 && read.stoppedAt.empty() ? 0 : 1;
}

/// A layout for place `n` of `count`: a few lines partly filled, more and fuller as the
/// difficulty rises, and later some loose blocks off those lines.
lb::MapLayout Candidate(std::mt19937& gen, double difficulty) {
    lb::MapLayout layout;
    auto pick = [&gen](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    // The random fraction blurs the step between line counts. At difficulty 0.4 the sum is 1.6
    // plus the fraction: a pick of 10 gives 1.7 and so 2 lines, a pick of 50 gives 2.1 and so 3.
    const int lines = 1 + int(difficulty * 4.0 + pick(0, 100) / 100.0);
    // Each cell of a line is filled with a chance of about 35% at difficulty 0, rising to 75% at
    // 1.
    const double fill = 0.35 + 0.4 * difficulty;
    for (int l = 0; l < lines; ++l) {
        const bool row = pick(0, 1) == 0;
        const int at = pick(0, 7);
        const int color = pick(1, 10);
        for (int k = 0; k < 8; ++k)
            if (pick(0, 99) < int(fill * 100)) {
                const int col = row ? k : at, r = row ? at : k;
                layout.Set(col, r, lb::TileColorType(color));
            }
    }
    // The square keeps loose blocks out of the early stages: none at difficulty 0.3, 2 at 0.5, 8
    // at 1. Their cells come from the whole board, so one can land on a cell already set.
    const int loose = int(difficulty * difficulty * 8.0);
    for (int k = 0; k < loose; ++k)
        layout.Set(pick(0, 7), pick(0, 7), lb::TileColorType(pick(1, 10)));
    // A single line at 35% stays empty about 3 times in 100, so one block is set to keep the
    // layout from being blank.
    if (layout.PaintedCount() == 0)
        layout.Set(pick(0, 7), pick(0, 7), lb::TileColorType(pick(1, 10)));
    return layout;
}

int Generate(int count, const std::string& map, const std::string& outPath, unsigned seed) {
    if (!lb::IsStageMapName(map) || count < 1 || count > lb::StagePack::kMaxStages) {
        std::fprintf(stderr, "lustre-stagepack: a map name and a count from 1 to 90 please\n");
        return 2;
    }
    // One generator serves the whole run, so the number of tries spent on one stage shifts the
    // candidates of all later ones.
    std::mt19937 gen(seed);
    const lb::HintSolver solver(lb::game::PieceDealTable().families);
    std::string list;
    for (int n = 0; n < count; ++n) {
        // A count of 1 would divide zero by zero. With a count of 5 the difficulties are 0, 0.25,
        // 0.5, 0.75 and 1.
        const double difficulty = count == 1 ? 0.0 : double(n) / double(count - 1);
        // The par aimed at rises from 2 to 30 moves and the blocks from 4 to 28; of a few won
        // candidates the one nearest to both is kept.
        const int target = 2 + int(difficulty * 28.0);
        const int targetBlocks = 4 + int(difficulty * 24.0);
        // A move off the par weighs as much as two blocks off. With both targets at 16, par 14
        // with 20 blocks scores 4 + 4 = 8 and loses to par 17 with 11 blocks, 2 + 5 = 7.
        auto distance = [&](int par, int blocks) {
            return 2 * std::abs(par - target) + std::abs(blocks - targetBlocks);
        };
        lb::MapLayout best;
        int bestPar = -1;
        // Makes 40 tries, and goes on up to 400 only while nothing has been won; the first win
        // after the 40th try ends the search.
        for (int tries = 0; tries < 400 && !(bestPar >= 0 && tries >= 40); ++tries) {
            const lb::MapLayout candidate = Candidate(gen, difficulty);
            const Solved s = Solve(candidate, map, n, solver);
            if (!s.won)
                continue;
            // A `bestPar` of -1 means no win yet, so `best` is not compared before it is set. On a
            // tie the earlier candidate stays.
            if (bestPar < 0 || distance(s.moves, candidate.PaintedCount()) <
                                   distance(bestPar, best.PaintedCount())) {
                best = candidate;
                bestPar = s.moves;
            }
        }
        // One stage without a won layout ends the run before anything is written.
        if (bestPar < 0) {
            std::fprintf(stderr, "lustre-stagepack: no won layout for stage %d\n", n + 1);
            return 1;
        }
        std::fprintf(stderr, "stage %d: %d blocks, par %d (aimed at %d)\n", n + 1,
                     best.PaintedCount(), bestPar, target);
        // The number in the name is the place counted from 0, while the messages count from 1. The
        // map name goes in unescaped, which relies on the name check at the top.
        list += "{\"" + map + "_" + std::to_string(n) + "\":\"" + best.Zip() + "\"}\n";
    }
    if (!WriteFile(outPath, list)) {
        std::fprintf(stderr, "lustre-stagepack: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "make")
        return Make(args[1], args[2], args[3]);
    if (args.size() == 3 && args[0] == "table")
        return Table(args[1], args[2]);
    // A count or seed that does not parse falls through to the usage text. The seed is 1 when none
    // is given.
    if ((args.size() == 4 || args.size() == 5) && args[0] == "generate") {
        const auto count = lb::ParseWhole<int>(args[1]);
        const auto seed = args.size() == 5 ? lb::ParseWhole<int>(args[4]) : std::optional<int>(1);
        if (count && seed)
            return Generate(*count, args[2], args[3], unsigned(*seed));
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
