#pragma once
// Board: the rules of the 8 x 8 board as a plain value - its cells, the fit test, what a
// placement does, the clear score and the saved game's JSON. No engine types: the scene's
// tiles and pieces show a Board and feed it input.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

/// A cell index (column from the left, row from the bottom), or an offset between cells.
struct CellPos {
    int col = 0;
    int row = 0;
    bool operator==(const CellPos&) const = default;
    CellPos operator+(CellPos o) const { return {col + o.col, row + o.row}; }
};

/// A piece as the rules see it: its block index and its blocks' offsets from the anchor
/// block, in the piece's block order.
struct Piece {
    int blockIndex = 0;
    std::vector<CellPos> offsets;
    bool operator==(const Piece&) const = default;
};

/// What one placement did: the cells it filled, the rows and columns it completed (and
/// emptied), and the points it earned.
struct Placement {
    /// False when the piece did not fit there; nothing changed then.
    bool placed = false;
    /// The cells filled, in the piece's block order.
    std::vector<CellPos> cells;
    /// The completed rows and columns, ascending.
    std::vector<int> rows;
    std::vector<int> cols;
    /// 10 per block.
    int placementPoints = 0;
    /// The clear score of the completed lines (0 without a line).
    int clearPoints = 0;

    int lines() const { return int(rows.size() + cols.size()); }
    /// The move's whole gain (in 64 bits: a clear score saturates at the largest int).
    long long points() const { return (long long)placementPoints + clearPoints; }
};

/// The 8 x 8 board. Each cell keeps what the saved game records of it: whether a block is
/// fixed there, the drag preview's mark, the carried reward and the block index of the last
/// block fixed there (-1 when none ever was). Occupancy is also kept as a bitboard, bit
/// row * 8 + col.
class Board {
public:
    static constexpr int kSize = 8;
    static constexpr int kPointsPerBlock = 10;

    struct Cell {
        bool isOnBlock = false;
        bool isTempOnBlock = false;
        int rewardType = 0;
        int rewardCount = 0;
        int blockIndex = -1;
        bool operator==(const Cell&) const = default;
    };

    /// True for a cell of the board.
    static bool Inside(CellPos p) {
        return p.col >= 0 && p.col < kSize && p.row >= 0 && p.row < kSize;
    }
    /// The bitboard bit of a cell inside the board.
    static uint64_t Bit(CellPos p) { return uint64_t(1) << (p.row * kSize + p.col); }

    /// The cell at `p` (an empty cell for positions outside the board).
    const Cell& at(CellPos p) const;
    bool IsOccupied(CellPos p) const { return Inside(p) && (m_occupied & Bit(p)) != 0; }
    /// The occupied cells as a bitboard.
    uint64_t occupied() const { return m_occupied; }
    /// True when no cell holds a block.
    bool IsEmpty() const { return m_occupied == 0; }

    /// Fixes a block of `blockIndex` on a cell (both flags on).
    void SetBlock(CellPos p, int blockIndex);
    /// Empties a cell: both flags off; its block index and reward stay.
    void ClearCell(CellPos p);
    /// Empties a cell for a new game: both flags off, no reward; its block index stays.
    void ResetCell(CellPos p);
    /// Sets the drag preview's mark of a cell.
    void SetMark(CellPos p, bool marked);
    /// Sets the reward a cell carries.
    void SetReward(CellPos p, int rewardType, int rewardCount);
    /// Replaces a cell whole (a restored saved game).
    void SetCell(CellPos p, const Cell& cell);

    /// True when every block of `piece` anchored at `anchor` lands on a free cell of the board.
    bool Fits(const Piece& piece, CellPos anchor) const;
    /// The first anchor, rows from the bottom and each row from the left, where the piece
    /// fits; an empty piece fits at (0, 0).
    std::optional<CellPos> FirstFit(const Piece& piece) const;
    /// True when the piece fits somewhere.
    bool AnyFit(const Piece& piece) const { return FirstFit(piece).has_value(); }
    /// Places the piece when it fits: fixes its blocks, empties every row and column that is
    /// then complete and scores the move with `combo`, the clearing moves in a row before it.
    Placement Place(const Piece& piece, CellPos anchor, int combo);

    /// The complete rows and columns, ascending.
    std::vector<int> FullRows() const;
    std::vector<int> FullCols() const;

    /// The line rule: the complete rows and columns of a board occupied as `occupied`. Bit
    /// row * 8 of `rows` is set for a complete row, bit col of `cols` for a complete column.
    struct Lines {
        uint64_t rows = 0;
        uint64_t cols = 0;
        /// How many lines are complete.
        int count() const;
        /// Every cell of the complete lines, as a bitboard.
        uint64_t cells() const;
        bool HasRow(int row) const { return (rows >> (row * kSize)) & 1; }
        bool HasCol(int col) const { return (cols >> col) & 1; }
    };
    static Lines FullLines(uint64_t occupied);

    /// The clear score of `lines` lines completed at once with `combo` clearing moves in a row
    /// before (0 without a line).
    static int ClearScore(int lines, int combo);
    /// The combo rule: the clearing moves in a row after a move that completed `lines` lines,
    /// `combo` being the count before it.
    static int ComboAfter(int combo, int lines);

    bool operator==(const Board&) const = default;

private:
    std::array<Cell, kSize * kSize> m_cells{};
    uint64_t m_occupied = 0;
};

/// One piece slot as the saved game records it.
struct SlotRecord {
    bool hasPiece = false;
    int index = 0;
    int variant = 0;
    bool enabled = false;
    bool operator==(const SlotRecord&) const = default;
};

/// The game in progress as stored under "MapInfo" (before base64): the board's cells row by
/// row, the slots, the score and the item flag.
struct SavedGame {
    /// The restored cells, in the order they were read.
    std::vector<std::pair<CellPos, Board::Cell>> cells;
    /// The restored slot entries, slot 0 first.
    std::vector<SlotRecord> slots;
    std::optional<int> score;
    std::optional<bool> isAskUseItem;
    /// False when the text stopped at a malformed or oversized entry; what came before it
    /// is kept.
    bool complete = false;
    /// What stopped the reading ("a row beyond the board", ...), empty when complete.
    std::string stoppedAt;

    /// The compact JSON text of a game in progress.
    static std::string Write(const Board& board, const std::vector<SlotRecord>& slots, int score,
                             bool isAskUseItem);
    /// True when `text` parses as JSON (the test for a saved game's presence).
    static bool Parses(std::string_view text);
    /// Reads a saved game's text. An occupied cell whose block index is not below
    /// `blockIndexCount`, a row or cell beyond the board, a slot beyond `slotCount` or an
    /// entry with fewer values than recorded stops the reading there. Nullopt when the text
    /// does not parse at all.
    static std::optional<SavedGame> Read(std::string_view text, int blockIndexCount, int slotCount);
};

}  // namespace lb
