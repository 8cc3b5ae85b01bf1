/*
 * Plays a puzzle stage as plain values. The rules turn a layout into a board and a seeded game; a
 * stage pairs that game with a progress record whose goal bitboard loses bits as blocks are
 * cleared. A goal of zero is the win, while the loss comes from the game's own verdict. The
 * progress also goes to and from JSON text, and the solver loop plays a copy of a stage through
 * the same Drop as other moves.
 */
#include "game/board/Stage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/text/ParseWhole.h"
#include "game/board/HintSolver.h"
#include "game/board/StagePack.h"
#include "game/corelib/SafeJson.h"

namespace lb {

int StageRules::BlockIndexOf(TileColorType color) {
    const int n = int(color);
    // Number 1 gives index 0, 10 gives 9, and 11 wraps round to 0.
    return n <= 0 ? -1 : (n - 1) % kBlockFamilies;
}

uint64_t StageRules::ApplyLayout(Board& board, const MapLayout& layout) {
    uint64_t goal = 0;
    for (int row = 0; row < MapLayout::kSize; ++row)
        for (int col = 0; col < MapLayout::kSize; ++col) {
            const int index = BlockIndexOf(layout.At(col, row));
            if (index < 0)
                continue;
            board.SetBlock({col, row}, index);
            goal |= Board::Bit({col, row});
        }
    return goal;
}

uint64_t StageRules::Seed(std::string_view mapName, int stage) {
    uint64_t h = 0xcbf29ce484222325ull;
    // Read as unsigned: a byte above 127 would otherwise be sign-extended and change the hash.
    for (unsigned char c : mapName) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    // The multiplier spreads neighbouring stage numbers over all 64 bits; stage 0 leaves the
    // name's hash as it is.
    h ^= uint64_t(uint32_t(stage)) * 0x9E3779B97F4A7C15ull;
    return h;
}

Game StageRules::NewGame(const MapLayout& layout, std::string_view mapName, int stage,
                         PieceTable pieces) {
    Board board;
    ApplyLayout(board, layout);
    Game game(std::move(pieces), Seed(mapName, stage), board);
    game.SetBestScore(std::numeric_limits<int>::max());
    return game;
}

int StageRules::Stars(int moves, int par) {
    if (par <= 0)
        return 0;
    // With par 5, up to 5 moves give 3 stars, 6 and 7 give 2 (14 <= 15) and 8 gives 1 (16 > 15).
    if (moves <= par)
        return 3;
    // Within 1.5 x par, counted in whole moves: 2 * moves <= 3 * par.
    if (2LL * moves <= 3LL * par)
        return 2;
    return 1;
}

int StageProgress::BlocksLeft() const {
    return std::popcount(goal);
}

void StageProgress::OnPlaced(const Board& board) {
    ++moves;
    // A bit once dropped never returns, even when a later piece fills the cell. This must run
    // after every placement: a cell cleared and refilled between two calls would still count as a
    // goal block.
    goal &= board.occupied();
}

std::string StageSave::Write() const {
    nlohmann::json out = nlohmann::json::object();
    out["map"] = progress.mapName;
    out["stage"] = progress.number;
    out["par"] = progress.par;
    // In a text: JSON readers keep whole numbers to 53 bits.
    out["goal"] = std::to_string(progress.goal);
    out["moves"] = progress.moves;
    out["deals"] = progress.deals;
    out["layout"] = progress.layout;
    out["game"] = game;
    return DumpJsonSafe(out);
}

std::optional<StageSave> StageSave::Read(std::string_view text) {
    const auto json = ParseJsonSafe(text);
    if (!json || !json->is_object())
        return std::nullopt;
    const auto map = JsonString(*json, "map");
    const auto number = JsonInt(*json, "stage");
    const auto par = JsonInt(*json, "par");
    const auto goal = JsonString(*json, "goal");
    const auto moves = JsonInt(*json, "moves");
    const auto deals = JsonInt(*json, "deals");
    auto game = JsonString(*json, "game");
    auto layout = JsonString(*json, "layout");
    // Each value is tested for presence before it is dereferenced. The stage number runs from 0 to
    // 89, and the layout must parse although it is kept as text.
    if (!map || !IsStageMapName(*map) || !number || *number < 0 ||
        *number >= StagePack::kMaxStages || !par || !goal || !moves || *moves < 0 || !deals ||
        *deals < 0 || !game || !layout || !MapLayout::FromText(*layout))
        return std::nullopt;
    const auto goalBits = ParseWhole<uint64_t>(*goal);
    if (!goalBits)
        return std::nullopt;
    StageSave save;
    // Filled in the order StageProgress declares its members. Several neighbours are ints, so a
    // reordering there would swap values without a compile error.
    save.progress = {*map, *number, *par, *goalBits, *moves, *deals, std::move(*layout)};
    save.game = std::move(*game);
    return save;
}

Stage::Stage(const MapLayout& layout, std::string mapName, int number, int par, PieceTable pieces)
    : m_game(StageRules::NewGame(layout, mapName, number, std::move(pieces))) {
    // Moved only now, because the initializer above still reads the name for the seed.
    m_progress.mapName = std::move(mapName);
    m_progress.number = number;
    m_progress.par = par;
    m_progress.layout = layout.ToText();
    // Nothing has been placed yet, so the occupied cells are exactly the layout's blocks.
    m_progress.goal = m_game.board().occupied();
    m_game.SetGameOver(false);
    m_game.Deal();
    // Judged after the deal, so the verdict is about the pieces now in the slots.
    m_game.Judge();
    m_progress.deals = 1;
}

std::vector<std::optional<Piece>> Stage::SlotPieces() const {
    std::vector<std::optional<Piece>> out;
    for (int k = 0; k < Game::kSlots; ++k)
        out.push_back(m_game.PieceIn(k));
    return out;
}

MoveResult Stage::Drop(int slot, CellPos anchor) {
    if (Won() || Lost())
        return {};
    MoveResult move = m_game.Drop(slot, anchor);
    if (!move.placed)
        return move;
    m_progress.OnPlaced(m_game.board());
    if (move.refilled)
        ++m_progress.deals;
    return move;
}

StageSolution SolveStage(Stage stage, const HintSolver& solver, int maxMoves) {
    StageSolution solution;
    while (!stage.Won() && !stage.Lost() && int(solution.moves.size()) < maxMoves) {
        const auto move = solver.Solve(stage.board(), stage.SlotPieces(), stage.game().combo());
        // A refused move leaves the stage as it was, so asking again would gain nothing.
        if (!move || !stage.Drop(move->slot, move->anchor).placed)
            break;
        solution.moves.push_back({move->slot, move->anchor});
    }
    // Read from the stage, not from how the loop ended, so a win on the last allowed move counts.
    solution.won = stage.Won();
    return solution;
}

}  // namespace lb
