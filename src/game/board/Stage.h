#pragma once
// Stage: a puzzle stage - a board with a preset layout, the stage's own deal and the goal of
// clearing every block of the layout. A plain value: the scene shows one and tests play one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/Board.h"
#include "game/board/MapLayout.h"
#include "game/board/StageDeal.h"

namespace lb {

class HintSolver;

/// The rules every stage shares.
struct StageRules {
    /// Block families on screen: colour number n of a layout shows block index (n - 1) % 10.
    static constexpr int kBlockFamilies = 10;
    /// The block index a layout's colour number is shown with (-1 for an empty cell).
    static int BlockIndexOf(TileColorType color);
    /// Puts the layout's blocks on `board` and answers them as a bitboard (the goal).
    static uint64_t ApplyLayout(Board& board, const MapLayout& layout);
    /// Stars of a win in `moves` against `par`: 3 within par, 2 within 1.5 x par, else 1;
    /// 0 without a par (never: every loaded stage has one).
    static int Stars(int moves, int par);
};

/// Where a stage stands beyond its board: which stage, the layout blocks still on the board,
/// the moves made and the deals dealt. The scene keeps one beside its board; a Stage keeps one
/// beside its own.
struct StageProgress {
    std::string mapName;
    int number = 0;
    int par = 0;
    /// The layout's blocks not cleared yet (bit row * 8 + col).
    uint64_t goal = 0;
    int moves = 0;
    int deals = 0;

    int BlocksLeft() const;
    bool Won() const { return goal == 0; }
    /// Counts a placement and drops the layout blocks it cleared: a layout block stays on
    /// its cell until a line takes it, and nothing can be placed on it before.
    void OnPlaced(const Board& board);
};

/// A stage being played as a plain value: its board, its three slots, its deal and its
/// progress; scores and combos as in the endless game.
class Stage {
public:
    Stage(const MapLayout& layout, std::string mapName, int number, int par, DealTable table);

    const Board& board() const { return m_board; }
    const StageProgress& progress() const { return m_progress; }
    /// The slots; an empty slot is nullopt.
    const std::array<std::optional<DealtPiece>, StageDeal::kPiecesPerDeal>& slots() const {
        return m_slots;
    }
    /// The slots' shapes as the hint solver takes them.
    std::vector<std::optional<Piece>> SlotPieces() const;
    int score() const { return m_score; }
    int combo() const { return m_combo; }

    /// Places slot `slot`'s piece with its anchor on `anchor` when it fits (nothing changes
    /// otherwise, nor once the stage is won or lost); deals three new pieces when the slots are
    /// used up and the stage goes on.
    Placement Drop(int slot, CellPos anchor);
    /// Every layout block is cleared.
    bool Won() const { return m_progress.Won(); }
    /// Not won, and no piece in the slots fits.
    bool Lost() const;

private:
    void Deal();

    DealTable m_table;
    Board m_board;
    StageDeal m_deal;
    StageProgress m_progress;
    std::array<std::optional<DealtPiece>, StageDeal::kPiecesPerDeal> m_slots{};
    int m_score = 0;
    int m_combo = 0;
};

/// How the hint solver plays a stage: whether it won, and its moves.
struct StageSolution {
    bool won = false;
    struct Move {
        int slot = 0;
        CellPos anchor;
    };
    std::vector<Move> moves;
};

/// Plays `stage` (a copy) with the hint solver's proposals until it is won, lost or
/// `maxMoves` moves were made.
StageSolution SolveStage(Stage stage, const HintSolver& solver, int maxMoves = 200);

}  // namespace lb
