#include "game/board/Stage.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "game/board/HintSolver.h"

namespace lb {

int StageRules::BlockIndexOf(TileColorType color) {
    const int n = int(color);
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

int StageRules::Stars(int moves, int par) {
    if (par <= 0)
        return 0;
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
    goal &= board.occupied();
}

Stage::Stage(const MapLayout& layout, std::string mapName, int number, int par, DealTable table)
    : m_table(std::move(table)), m_deal(mapName, number) {
    m_progress.mapName = std::move(mapName);
    m_progress.number = number;
    m_progress.par = par;
    m_progress.goal = StageRules::ApplyLayout(m_board, layout);
    Deal();
}

void Stage::Deal() {
    const auto pieces = m_deal.Next(m_table);
    for (size_t k = 0; k < m_slots.size(); ++k)
        m_slots[k] = pieces[k];
    m_progress.deals = m_deal.dealt();
}

std::vector<std::optional<Piece>> Stage::SlotPieces() const {
    std::vector<std::optional<Piece>> out;
    for (const auto& slot : m_slots) {
        const Piece* piece = slot ? m_table.Find(slot->index, slot->variant) : nullptr;
        out.push_back(piece ? std::optional<Piece>(*piece) : std::nullopt);
    }
    return out;
}

bool Stage::Lost() const {
    if (Won())
        return false;
    for (const auto& piece : SlotPieces())
        if (piece && m_board.AnyFit(*piece))
            return false;
    return true;
}

Placement Stage::Drop(int slot, CellPos anchor) {
    if (slot < 0 || size_t(slot) >= m_slots.size() || !m_slots[size_t(slot)] || Won() || Lost())
        return {};
    const DealtPiece dealt = *m_slots[size_t(slot)];
    const Piece* piece = m_table.Find(dealt.index, dealt.variant);
    if (!piece)
        return {};
    Piece shown = *piece;
    shown.blockIndex = dealt.index;
    const Placement placement = m_board.Place(shown, anchor, m_combo);
    if (!placement.placed)
        return placement;
    m_slots[size_t(slot)].reset();
    m_score = int(std::min<long long>(m_score + placement.points(), 0x7fffffff));
    m_combo = Board::ComboAfter(m_combo, placement.lines());
    m_progress.OnPlaced(m_board);
    bool anyLeft = false;
    for (const auto& s : m_slots)
        anyLeft = anyLeft || s.has_value();
    if (!anyLeft && !Won())
        Deal();
    return placement;
}

StageSolution SolveStage(Stage stage, const HintSolver& solver, int maxMoves) {
    StageSolution solution;
    while (!stage.Won() && !stage.Lost() && int(solution.moves.size()) < maxMoves) {
        const auto move = solver.Solve(stage.board(), stage.SlotPieces(), stage.combo());
        if (!move || !stage.Drop(move->slot, move->anchor).placed)
            break;
        solution.moves.push_back({move->slot, move->anchor});
    }
    solution.won = stage.Won();
    return solution;
}

}  // namespace lb
