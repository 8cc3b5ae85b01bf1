// The hint solver's speed: the time of one proposal and the board positions it goes through
// per second, on an empty board with three pieces of the largest family, three single blocks
// (the most placements there are) and boards drawn at random as in play.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

#include "content/game/PieceShapes.h"
#include "game/board/BlockParent.h"
#include "game/board/Board.h"
#include "game/board/HintSolver.h"

namespace {

using Clock = std::chrono::steady_clock;
using Slots = std::vector<std::optional<lb::Piece>>;

struct Figures {
    double meanMs = 0, maxMs = 0, positionsPerSecond = 0;
    uint64_t positions = 0;
};

// Solves each case `rounds` times; the time of every solve counts.
Figures Measure(const lb::HintSolver& solver, const std::vector<std::pair<lb::Board, Slots>>& cases,
                int rounds) {
    Figures f;
    double total = 0;
    uint64_t positions = 0;
    int solves = 0;
    for (int i = 0; i < rounds; ++i) {
        for (const auto& [board, slots] : cases) {
            const auto t0 = Clock::now();
            const auto move = solver.Solve(board, slots, 0);
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            if (move && !board.Fits(*slots[size_t(move->slot)], move->anchor))
                std::printf("error: a proposal that does not fit\n");
            total += s;
            f.maxMs = std::max(f.maxMs, s * 1e3);
            positions += solver.positionsEvaluated();
            f.positions = std::max<uint64_t>(f.positions, solver.positionsEvaluated());
            ++solves;
        }
    }
    f.meanMs = total / solves * 1e3;
    f.positionsPerSecond = double(positions) / total;
    return f;
}

void Report(const char* what, const Figures& f) {
    std::printf("%-44s mean %7.3f ms  max %7.3f ms  %9llu positions  %6.1f M positions/s\n", what,
                f.meanMs, f.maxMs, (unsigned long long)f.positions, f.positionsPerSecond / 1e6);
}

}  // namespace

int main() {
    std::vector<std::vector<lb::Piece>> families;
    const auto& content = lb::game::PieceFamilies();
    for (size_t i = 0; i < content.size(); ++i) {
        std::vector<lb::Piece> variants;
        for (const auto& shape : content[i].variants)
            variants.push_back(lb::BlockParent::ToPiece(int(i), shape));
        families.push_back(std::move(variants));
    }
    // The largest family: the most blocks per piece.
    size_t largest = 0;
    for (size_t i = 0; i < families.size(); ++i)
        if (families[i].front().offsets.size() > families[largest].front().offsets.size())
            largest = i;
    const lb::HintSolver solver(families);

    const lb::Piece big = families[largest].front();
    const lb::Piece single = families[0].front();
    const Figures bigFigures = Measure(solver, {{lb::Board{}, {big, big, big}}}, 50);
    const Figures singleFigures = Measure(solver, {{lb::Board{}, {single, single, single}}}, 20);

    // Boards as play leaves them: a third to two thirds full, three random pieces.
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> family(0, families.size() - 1);
    std::uniform_real_distribution<double> density(0.3, 0.65);
    std::vector<std::pair<lb::Board, Slots>> play;
    for (int i = 0; i < 200; ++i) {
        lb::Board b;
        std::bernoulli_distribution full(density(rng));
        for (int r = 0; r < lb::Board::kSize; ++r)
            for (int c = 0; c < lb::Board::kSize; ++c)
                if (full(rng))
                    b.SetBlock({c, r}, 1);
        Slots slots;
        for (int k = 0; k < 3; ++k) {
            const auto& variants = families[family(rng)];
            slots.push_back(variants[rng() % variants.size()]);
        }
        play.emplace_back(b, slots);
    }
    const Figures playFigures = Measure(solver, play, 3);

    char what[64];
    std::snprintf(what, sizeof what, "empty board, three of family %zu (%zu blocks)", largest,
                  big.offsets.size());
    Report(what, bigFigures);
    Report("empty board, three single blocks", singleFigures);
    Report("200 random boards 30-65% full, random pieces", playFigures);
    const double worst = std::max({bigFigures.maxMs, singleFigures.maxMs, playFigures.maxMs});
    std::printf("worst proposal %.3f ms: %s the 10 ms budget\n", worst,
                worst <= 10 ? "within" : "OVER");
    return 0;
}
