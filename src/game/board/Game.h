#pragma once
// Game: one game of the board as a plain value - the board, the three slots, the score, the
// best score, the combo count, game over, continues and the random source of the deal. Its
// operations answer values that the scene's tiles, pieces and labels then play. No engine
// types, like Board.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/Board.h"

namespace lb {

/// The pieces a game deals from: every family's variants (their block index is the family's
/// number) and the weight of each family, in percent (a roll runs from 1 to 100).
struct PieceTable {
    std::vector<std::vector<Piece>> families;
    std::vector<int> weights;

    /// The piece (index, variant), or null when the table lacks it.
    const Piece* Find(int index, int variant) const;
    /// The number of variants of a family (1 for a family outside the table).
    int Variants(int index) const;
    /// The first index whose running sum of weights reaches `roll`, else `previous`.
    static int PickIndex(const std::vector<int>& weights, int roll, int previous);
    /// True for the block indexes of the large shapes kept to one per refill.
    static bool IsGroupIndex(int index) { return index >= 4 && index <= 8; }
};

/// The deal's random numbers, whole numbers drawn uniformly: from a generator of its own
/// seeded with `seed`, or from one it is lent (`Lent`, which must outlive it: the scene's game
/// draws from the engine's, so that a seeded run deals as it always did).
class DealRandom {
public:
    explicit DealRandom(uint64_t seed = 0) : m_own(seed) {}
    static DealRandom Lent(std::mt19937_64& generator);
    /// A whole number from `min` to `max - 1`; `min` when the range is empty.
    int Range(int min, int max);

private:
    std::mt19937_64 m_own;
    std::mt19937_64* m_lent = nullptr;
};

/// One addition to the score.
struct ScoreStep {
    int from = 0;
    int to = 0;
    /// It raised the best score (to `to`).
    bool newBest = false;
    int points() const { return to - from; }
};

/// What a slot's piece would do anchored at a cell, without doing it.
struct PreviewResult {
    bool fits = false;
    /// The cells the piece would cover, in the piece's block order (empty when it does not fit).
    std::vector<CellPos> cells;
    /// The rows and columns the drop would complete, ascending.
    std::vector<int> rows;
    std::vector<int> cols;
};

/// What one drop did, in the order the view plays it.
struct MoveResult {
    /// False when nothing changed: the game is over, the slot is empty or the piece does not
    /// fit there.
    bool placed = false;
    int slot = 0;
    /// The piece's block index.
    int blockIndex = 0;
    /// The cells filled, the lines cleared and the points of each.
    Placement placement;
    /// The placement's 10 points per block, then the clear score when a line was completed.
    ScoreStep placementScore;
    std::optional<ScoreStep> clearScore;
    /// The combo count before and after the move.
    int comboBefore = 0;
    int comboAfter = 0;
    /// All three slots were used and three new pieces were dealt (the slots after the move).
    bool refilled = false;
    std::vector<SlotRecord> slots;
    /// No piece in the slots fits any more.
    bool gameOver = false;
};

/// How a saved game's text was restored.
struct LoadResult {
    /// The text parsed; what it held up to `stoppedAt` is restored.
    bool parsed = false;
    /// Everything was restored.
    bool complete = false;
    /// What stopped the restore, empty when complete.
    std::string stoppedAt;
};

class Game {
public:
    static constexpr int kSlots = 3;

    /// A game over `pieces` whose deal draws from `seed` (or `random`), on `board` (a preset
    /// layout; empty by default). The slots start empty and no game is playing until Restart,
    /// Deal or Load.
    explicit Game(PieceTable pieces = {}, uint64_t seed = 0, Board board = {});
    Game(PieceTable pieces, DealRandom random, Board board = {});

    const Board& board() const { return m_board; }
    /// The board for the view's marks and for laying out a preset board.
    Board& board() { return m_board; }
    const PieceTable& pieces() const { return m_pieces; }
    const std::vector<SlotRecord>& slots() const { return m_slots; }
    /// The piece in a slot, or nullopt for an empty slot (or one outside the table).
    std::optional<Piece> PieceIn(int slot) const;

    int score() const { return m_score; }
    int bestScore() const { return m_bestScore; }
    int combo() const { return m_combo; }
    bool isGameOver() const { return m_isGameOver; }
    /// Continues used since the last restart.
    int continues() const { return m_continues; }
    /// The saved game's item flag; never set true by a flow.
    bool isAskUseItem() const { return m_isAskUseItem; }

    void SetScore(int score) { m_score = score; }
    void SetBestScore(int best) { m_bestScore = best; }
    void SetCombo(int combo) { m_combo = combo; }
    void SetGameOver(bool over) { m_isGameOver = over; }
    void SetAskUseItem(bool ask) { m_isAskUseItem = ask; }
    void SetContinues(int continues) { m_continues = continues; }

    /// Adds points to the score (saturating at the largest int, never below 0) and raises the
    /// best score when the new score passes it.
    ScoreStep AddScore(int points);

    /// What the slot's piece would do anchored at `anchor`.
    PreviewResult Preview(int slot, CellPos anchor) const;
    /// What filling `cells` would do: they fit when every one is a free cell of the board.
    PreviewResult Preview(const std::vector<CellPos>& cells) const;
    /// Drops the slot's piece anchored at `anchor`: fixes it, clears the completed lines,
    /// scores the move, moves the combo on, empties the slot, deals three new pieces when all
    /// three are used, and judges the slots.
    MoveResult Drop(int slot, CellPos anchor);

    /// Deals a new piece to every slot (at most one large shape among them) and judges them.
    void Deal();
    /// Deals a new piece to one slot without the one-large-shape rule and judges it.
    void DealSlot(int slot);
    /// Puts the piece (index, variant) in a slot and judges it; false when the table lacks it.
    bool SetSlot(int slot, int index, int variant);
    /// Empties a slot.
    void EmptySlot(int slot);
    /// Replaces a slot's record as it stands (no judgement).
    void SetSlotRecord(int slot, const SlotRecord& record);
    /// Marks the slot's piece placeable or not and answers it (false for an empty slot).
    bool JudgeSlot(int slot);
    /// Marks each slot's piece placeable or not; true (and the game over) when none is.
    bool Judge();

    /// Goes on after a game over with the same score: the board empties, the combo starts
    /// again, three new pieces are dealt.
    void Continue();
    /// A new game: the board's blocks go, score and combo 0, three new pieces.
    void Restart();
    /// The board's blocks (and their rewards) go and three new pieces are dealt; the score,
    /// the combo and game over stay.
    void NewBoard();

    /// The game in progress as the saved game's text.
    std::string Save() const;
    /// Restores a saved game's text onto the board and the slots (score and item flag only
    /// when the whole text is sound). Malformed text restores what came before the fault.
    LoadResult Load(std::string_view text);

private:
    bool ValidSlot(int slot) const { return slot >= 0 && slot < int(m_slots.size()); }
    /// Rolls a block index (with the one-large-shape rule against `chosen` when given) and a
    /// variant.
    SlotRecord Roll(const std::vector<int>* chosen);
    void JudgeSlot(SlotRecord& slot) const;

    PieceTable m_pieces;
    DealRandom m_random;
    Board m_board;
    std::vector<SlotRecord> m_slots;
    int m_score = 0;
    int m_bestScore = 0;
    int m_combo = 0;
    bool m_isGameOver = true;
    int m_continues = 0;
    bool m_isAskUseItem = false;
};

}  // namespace lb
