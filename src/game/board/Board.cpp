/*
 * Applies the rules of the 8 x 8 board and converts a game in progress to JSON and back. A cell
 * array holds the details, while a 64-bit mask repeats isOnBlock so that fit and line tests are
 * bit operations; a method that changes one has to change the other. Place runs a whole move: fit
 * test, fixing the blocks, finding lines, emptying them and scoring. Positions outside the board
 * are ignored by the setters and read as an empty cell. SavedGame::Read collects entries up to the
 * first bad one and returns them with `complete` still false.
 */
#include "game/board/Board.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "game/corelib/SafeJson.h"

namespace lb {

namespace {

// With bits numbered row * 8 + col, kRow0 covers bits 0 to 7 and kCol0 bits 0, 8, 16 and so on up
// to 56.
constexpr uint64_t kRow0 = 0xFFull;
constexpr uint64_t kCol0 = 0x0101010101010101ull;

// The position must be inside the board: column 3 of row 2 gives 19, but a negative result would
// wrap to a huge index.
size_t IndexOf(CellPos p) {
    return size_t(p.row * Board::kSize + p.col);
}

// A lasting object, so that at() can return a reference for positions outside the board too.
const Board::Cell kOutside{};

}  // namespace

const Board::Cell& Board::at(CellPos p) const {
    return Inside(p) ? m_cells[IndexOf(p)] : kOutside;
}

void Board::SetBlock(CellPos p, int blockIndex) {
    if (!Inside(p))
        return;
    Cell& c = m_cells[IndexOf(p)];
    c.isOnBlock = true;
    c.isTempOnBlock = true;
    c.blockIndex = blockIndex;
    m_occupied |= Bit(p);
}

void Board::ClearCell(CellPos p) {
    if (!Inside(p))
        return;
    Cell& c = m_cells[IndexOf(p)];
    c.isOnBlock = false;
    c.isTempOnBlock = false;
    m_occupied &= ~Bit(p);
}

void Board::ResetCell(CellPos p) {
    if (!Inside(p))
        return;
    ClearCell(p);
    SetReward(p, 0, 0);
}

void Board::SetMark(CellPos p, bool marked) {
    // The mask is left alone, so a preview mark never affects Fits or FullLines.
    if (Inside(p))
        m_cells[IndexOf(p)].isTempOnBlock = marked;
}

void Board::SetReward(CellPos p, int rewardType, int rewardCount) {
    if (!Inside(p))
        return;
    m_cells[IndexOf(p)].rewardType = rewardType;
    m_cells[IndexOf(p)].rewardCount = rewardCount;
}

void Board::SetCell(CellPos p, const Cell& cell) {
    if (!Inside(p))
        return;
    m_cells[IndexOf(p)] = cell;
    // The restored cell may be occupied or free, so its bit is set or cleared to match.
    if (cell.isOnBlock)
        m_occupied |= Bit(p);
    else
        m_occupied &= ~Bit(p);
}

bool Board::Fits(const Piece& piece, CellPos anchor) const {
    for (const CellPos& off : piece.offsets) {
        const CellPos p = anchor + off;
        // Inside has to be tested first. Column 8 of row 0 would otherwise give bit 8, which is
        // column 0 of row 1, and a negative shift is undefined.
        if (!Inside(p) || (m_occupied & Bit(p)))
            return false;
    }
    return true;
}

std::optional<CellPos> Board::FirstFit(const Piece& piece) const {
    // Only anchors on the board are tried, which misses nothing for a piece that has a block at
    // offset (0, 0).
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (Fits(piece, {c, r}))
                return CellPos{c, r};
    return std::nullopt;
}

Board::Lines Board::FullLines(uint64_t occ) {
    // Folding the board onto itself leaves bit 8r set exactly when row r is full, and bit c
    // (of the low byte) when column c is.
    uint64_t rows = occ & (occ >> 4);
    // A full row 0xFF folds to 0x0F, 0x03 and 0x01. With bit 5 missing, 0xDF folds to 0x0D, 0x01
    // and 0, so the row's low bit is lost.
    rows &= rows >> 2;
    rows &= rows >> 1;
    uint64_t cols = occ & (occ >> 32);
    cols &= cols >> 16;
    cols &= cols >> 8;
    // The masks drop bits that the shifts carry across rows: two full rows, 0xFFFF, fold to
    // 0x01FF, of which only bits 0 and 8 stand for rows.
    return {rows & kCol0, cols & kRow0};
}

int Board::Lines::count() const {
    return std::popcount(rows) + std::popcount(cols);
}

uint64_t Board::Lines::cells() const {
    // Multiplying copies a pattern to each set bit: bit 8 times kRow0 fills bits 8 to 15, and bit
    // 2 times kCol0 fills column 2. The copies never overlap within a product, so nothing carries,
    // and the OR merges crossings.
    return rows * kRow0 | cols * kCol0;
}

std::vector<int> Board::FullRows() const {
    const Lines lines = FullLines(m_occupied);
    std::vector<int> rows;
    for (int r = 0; r < kSize; ++r)
        if (lines.HasRow(r))
            rows.push_back(r);
    return rows;
}

std::vector<int> Board::FullCols() const {
    const Lines lines = FullLines(m_occupied);
    std::vector<int> cols;
    for (int c = 0; c < kSize; ++c)
        if (lines.HasCol(c))
            cols.push_back(c);
    return cols;
}

Placement Board::Place(const Piece& piece, CellPos anchor, int combo) {
    Placement out;
    if (!Fits(piece, anchor))
        return out;
    out.placed = true;
    for (const CellPos& off : piece.offsets) {
        const CellPos p = anchor + off;
        SetBlock(p, piece.blockIndex);
        out.cells.push_back(p);
    }
    out.placementPoints = kPointsPerBlock * int(piece.offsets.size());
    out.rows = FullRows();
    out.cols = FullCols();
    // The mask is taken before a cell is emptied, because clearing a full row first would break a
    // full column crossing it.
    const uint64_t cleared = FullLines(m_occupied).cells();
    for (int i = 0; i < kSize * kSize; ++i)
        if (cleared & (uint64_t(1) << i))
            ClearCell({i % kSize, i / kSize});
    // `combo` is the count before this move; Place does not advance it, which is the job of
    // ComboAfter.
    out.clearPoints = ClearScore(out.lines(), combo);
    return out;
}

int Board::ComboAfter(int combo, int lines) {
    if (lines <= 0)
        return 0;
    // A negative count is treated as 0 and so becomes 1, and the largest int stays as it is
    // instead of overflowing.
    return combo < std::numeric_limits<int>::max() ? std::max(0, combo) + 1 : combo;
}

int Board::ClearScore(int lines, int combo) {
    if (lines <= 0)
        return 0;
    // Powers are single-precision values truncated to whole numbers. Large ones are compared
    // as floats, never converted, since they do not fit an int: the combo bonus stops at 1,000
    // from 3^5 on, and the total saturates instead of overflowing.
    const double line =
        lines == 1 ? 1.0 : std::trunc(double(std::pow(4.0f, float(lines - 2)))) * 10;
    double bonus = 0;
    if (combo > 0) {
        // Combo 1 gives 3^0, a bonus of 10, and combo 5 gives 81, a bonus of 810. Combo 6 gives
        // 243, which is past the limit, so the bonus is 1000.
        const float power = std::pow(3.0f, float(combo - 1));
        bonus = power < 82.0f ? std::trunc(double(power)) * 10 : 1000.0;
    }
    // One line without a combo scores 100, two score 1000 and three 4000. One line with combo 2
    // scores (1 + 30) * 100 = 3100.
    const double score = (line + bonus) * 100;
    // Thirteen lines would give 4^11 * 1000, about 4.19 billion, so the result stops at the
    // largest int from there on.
    return score >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                            : int(score);
}

// ---------------------------------------------------------------- the saved game's JSON

namespace {

using nlohmann::json;

/// A JSON value as a bool: anything but a boolean reads as false.
bool AsBool(const json& v) {
    return v.is_boolean() && v.get<bool>();
}

/// A JSON value as an int, truncated toward zero: anything but a number reads as 0.
int AsInt(const json& v) {
    if (v.is_number_integer()) {
        const long long x = v.get<long long>();
        // Clamped rather than wrapped: 3000000000 reads as 2147483647.
        return int(std::clamp<long long>(x, INT32_MIN, INT32_MAX));
    }
    if (v.is_number_float()) {
        const double d = std::trunc(v.get<double>());
        // Clamping does not remove a NaN, and converting one to int is undefined.
        if (std::isnan(d))
            return 0;
        return int(std::clamp<double>(d, INT32_MIN, INT32_MAX));
    }
    return 0;
}

/// Reads the cells of "MapData"; false (with `out.stoppedAt`) at the first bad entry.
bool ReadCells(const json& map, int blockIndexCount, SavedGame& out) {
    for (size_t r = 0; r < map.size(); ++r) {
        const json& row = map[r];
        // Tested before the row's type, so a ninth entry stops the reading even when it is not an
        // array.
        if (r >= size_t(Board::kSize)) {
            out.stoppedAt = "a row beyond the board";
            return false;
        }
        if (!row.is_array())
            continue;  // a value of another type reads as a row of no cells
        for (size_t c = 0; c < row.size(); ++c) {
            const json& cell = row[c];
            if (c >= size_t(Board::kSize)) {
                out.stoppedAt = "a cell beyond the board";
                return false;
            }
            // Values past the fifth are ignored.
            if (!cell.is_array() || cell.size() < 5) {
                out.stoppedAt = "a short cell";
                return false;
            }
            Board::Cell read;
            read.isOnBlock = AsBool(cell[0]);
            read.isTempOnBlock = AsBool(cell[1]);
            read.rewardType = AsInt(cell[2]);
            read.rewardCount = AsInt(cell[3]);
            read.blockIndex = AsInt(cell[4]);
            // Only occupied cells need a valid index, since a cell that never held a block is
            // saved with -1.
            if (read.isOnBlock && (read.blockIndex < 0 || read.blockIndex >= blockIndexCount)) {
                out.stoppedAt = "a block index without a sprite";
                return false;
            }
            out.cells.emplace_back(CellPos{int(c), int(r)}, read);
        }
    }
    return true;
}

/// Reads the entries of "PanelData"; false (with `out.stoppedAt`) at the first bad entry.
bool ReadSlots(const json& panel, int slotCount, SavedGame& out) {
    for (size_t k = 0; k < panel.size(); ++k) {
        const json& entry = panel[k];
        // The max keeps a negative slot count from turning into a huge size_t.
        if (k >= size_t(std::max(0, slotCount))) {
            out.stoppedAt = "a slot beyond the slots";
            return false;
        }
        // An empty slot needs only its false flag, a filled one all four values. The emptiness
        // test has to come before entry[0] is read.
        if (!entry.is_array() || entry.empty() || (AsBool(entry[0]) && entry.size() < 4)) {
            out.stoppedAt = "a short slot";
            return false;
        }
        SlotRecord slot;
        if (AsBool(entry[0]))
            slot = {true, AsInt(entry[1]), AsInt(entry[2]), AsBool(entry[3])};
        out.slots.push_back(slot);
    }
    return true;
}

}  // namespace

std::string SavedGame::Write(const Board& board, const std::vector<SlotRecord>& slots, int score,
                             bool isAskUseItem) {
    // An ordered object writes its keys in the order they are added, where plain json would sort
    // them by name.
    nlohmann::ordered_json root;
    json mapData = json::array();
    for (int r = 0; r < Board::kSize; ++r) {
        json row = json::array();
        for (int c = 0; c < Board::kSize; ++c) {
            const Board::Cell& cell = board.at({c, r});
            // ReadCells finds these five values by position, so both have to change together.
            row.push_back(json::array({cell.isOnBlock, cell.isTempOnBlock, cell.rewardType,
                                       cell.rewardCount, cell.blockIndex}));
        }
        mapData.push_back(std::move(row));
    }
    json panelData = json::array();
    for (const SlotRecord& s : slots) {
        if (s.hasPiece)
            panelData.push_back(json::array({true, s.index, s.variant, s.enabled}));
        else
            panelData.push_back(json::array({false}));
    }
    root["MapData"] = std::move(mapData);
    root["PanelData"] = std::move(panelData);
    root["Score"] = score;
    root["IsAskUseItem"] = isAskUseItem;
    return root.dump();
}

bool SavedGame::Parses(std::string_view text) {
    return ParseJsonSafe(text).has_value();
}

std::optional<SavedGame> SavedGame::Read(std::string_view text, int blockIndexCount,
                                         int slotCount) {
    const std::optional<json> parsed = ParseJsonSafe(text);
    if (!parsed)
        return std::nullopt;
    const json& root = *parsed;
    SavedGame out;
    // A missing MapData, or one that is not an array, is skipped without counting as an error. A
    // bad entry inside it returns at once, so slots, score and flag stay unread.
    if (const json* map = JsonMember(root, "MapData"); map && map->is_array())
        if (!ReadCells(*map, blockIndexCount, out))
            return out;
    if (const json* panel = JsonMember(root, "PanelData"); panel && panel->is_array())
        if (!ReadSlots(*panel, slotCount, out))
            return out;
    // A null score leaves the field unset, while a value of another type, such as a string, sets
    // it to 0.
    if (const json* score = JsonMember(root, "Score"); score && !score->is_null())
        out.score = AsInt(*score);
    if (const json* ask = JsonMember(root, "IsAskUseItem"); ask && !ask->is_null())
        out.isAskUseItem = AsBool(*ask);
    // Reached when no entry stopped the reading, so an object holding only a Score still counts as
    // complete.
    out.complete = true;
    return out;
}

}  // namespace lb
