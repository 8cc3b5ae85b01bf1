#pragma once
// Stage: a puzzle stage - a Game with a preset layout, a deal seeded by the map's name and the
// stage's number, and the goal of clearing every block of the layout. Plain values: the scene
// plays one and tests play one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/Board.h"
#include "game/board/Game.h"
#include "game/board/MapLayout.h"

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
    /// The seed of the deal of (map, stage): FNV-1a of the name, mixed with the number.
    static uint64_t Seed(std::string_view mapName, int stage);
    /// The stage's game before its first deal: the layout on the board, the deal seeded, a
    /// best score no stage reaches (a stage never raises the endless game's).
    static Game NewGame(const MapLayout& layout, std::string_view mapName, int stage,
                        PieceTable pieces);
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
    /// The layout's plain text: a saved stage resumes only on the layout it was started on
    /// (a map from the development server may have changed meanwhile).
    std::string layout;

    int BlocksLeft() const;
    bool Won() const { return goal == 0; }
    /// Counts a placement and drops the layout blocks it cleared: a layout block stays on
    /// its cell until a line takes it, and nothing can be placed on it before.
    void OnPlaced(const Board& board);
};

/// A stage in progress as kept between runs: its progress and the board and slots as the
/// saved game's text (SavedGame).
struct StageSave {
    StageProgress progress;
    std::string game;

    /// The compact JSON text.
    std::string Write() const;
    /// The save of a text; nullopt when it is not one (a bad map name, a missing member).
    static std::optional<StageSave> Read(std::string_view text);
};

/// A stage being played as a plain value: its game and its progress.
class Stage {
public:
    Stage(const MapLayout& layout, std::string mapName, int number, int par, PieceTable pieces);

    const Game& game() const { return m_game; }
    const Board& board() const { return m_game.board(); }
    const StageProgress& progress() const { return m_progress; }
    /// The slots' pieces as the hint solver takes them (nullopt for an empty slot).
    std::vector<std::optional<Piece>> SlotPieces() const;

    /// Drops slot `slot`'s piece anchored at `anchor` as the game does (nothing changes once
    /// the stage is won or lost) and counts the move and the layout blocks it cleared.
    MoveResult Drop(int slot, CellPos anchor);
    /// Every layout block is cleared.
    bool Won() const { return m_progress.Won(); }
    /// Not won, and no piece in the slots fits.
    bool Lost() const { return !Won() && m_game.isGameOver(); }

private:
    Game m_game;
    StageProgress m_progress;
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
