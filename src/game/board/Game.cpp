/*
 * Plays the rules of a game with no view attached: rolls pieces into slots, drops them on the
 * board, keeps the score and tells when nothing fits. A slot holds just a family index and a
 * variant; the piece is looked up in the table at each use, so a record the table lacks can be
 * neither dropped nor enabled. Drop is the main path and ends in Judge, which may set the game
 * over. Save and Load carry the board, slots, score and item flag as text, while the combo,
 * continues and best score stay outside it.
 */
#include "game/board/Game.h"

#include <algorithm>
#include <limits>

namespace lb {

namespace {
// A table whose weights only ever pick large shapes would redraw forever once one is dealt;
// after this many rolls the last one stands.
constexpr int kMaxRolls = 10000;
}  // namespace

const Piece* PieceTable::Find(int index, int variant) const {
    if (index < 0 || size_t(index) >= families.size())
        return nullptr;
    const auto& variants = families[size_t(index)];
    if (variant < 0 || size_t(variant) >= variants.size())
        return nullptr;
    return &variants[size_t(variant)];
}

int PieceTable::Variants(int index) const {
    return index >= 0 && size_t(index) < families.size() ? int(families[size_t(index)].size()) : 1;
}

// Walks the running sum: weights 20, 30, 50 with a roll of 21 give sums 20 and then 50, so index 1
// is picked. As rolls start at 1, a weight of 0 is passed over. Weights that add up to less than
// the roll leave `previous` standing.
int PieceTable::PickIndex(const std::vector<int>& weights, int roll, int previous) {
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= roll)
            return int(i);
    }
    return previous;
}

DealRandom DealRandom::Lent(std::mt19937_64& generator) {
    DealRandom r;
    r.m_lent = &generator;
    return r;
}

int DealRandom::Range(int min, int max) {
    if (max <= min)
        return min;
    return std::uniform_int_distribution<int>(min, max - 1)(m_lent ? *m_lent : m_own);
}

Game::Game(PieceTable pieces, uint64_t seed, Board board)
    : Game(std::move(pieces), DealRandom(seed), board) {}

Game::Game(PieceTable pieces, DealRandom random, Board board)
    : m_pieces(std::move(pieces)), m_random(random), m_board(board), m_slots(kSlots) {}

std::optional<Piece> Game::PieceIn(int slot) const {
    if (!ValidSlot(slot) || !m_slots[size_t(slot)].hasPiece)
        return std::nullopt;
    const SlotRecord& s = m_slots[size_t(slot)];
    const Piece* piece = m_pieces.Find(s.index, s.variant);
    if (!piece)
        return std::nullopt;
    return *piece;
}

ScoreStep Game::AddScore(int points) {
    ScoreStep step;
    step.from = m_score;
    // The sum is made in a wider type so that it cannot wrap before the clamp. The step holds the
    // clamped total, so points() is what was really added: 2147483640 plus 100 stops at
    // 2147483647, which is 7 points.
    step.to =
        int(std::clamp<long long>((long long)m_score + points, 0, std::numeric_limits<int>::max()));
    if (m_bestScore < step.to) {
        m_bestScore = step.to;
        step.newBest = true;
    }
    m_score = step.to;
    return step;
}

PreviewResult Game::Preview(int slot, CellPos anchor) const {
    const std::optional<Piece> piece = PieceIn(slot);
    if (!piece || !m_board.Fits(*piece, anchor))
        return {};
    std::vector<CellPos> cells;
    for (const CellPos& off : piece->offsets)
        cells.push_back(anchor + off);
    return Preview(cells);
}

PreviewResult Game::Preview(const std::vector<CellPos>& cells) const {
    PreviewResult out;
    uint64_t filled = m_board.occupied();
    for (const CellPos& p : cells) {
        if (!Board::Inside(p) || m_board.IsOccupied(p))
            return {};
        // Just this copy of the occupied mask is filled, so full lines are found as if the piece
        // lay there while the board stays as it is.
        filled |= Board::Bit(p);
    }
    out.fits = true;
    out.cells = cells;
    const Board::Lines lines = Board::FullLines(filled);
    for (int i = 0; i < Board::kSize; ++i) {
        if (lines.HasRow(i))
            out.rows.push_back(i);
        if (lines.HasCol(i))
            out.cols.push_back(i);
    }
    return out;
}

MoveResult Game::Drop(int slot, CellPos anchor) {
    MoveResult out;
    out.slot = slot;
    out.comboBefore = out.comboAfter = m_combo;
    const std::optional<Piece> piece = PieceIn(slot);
    if (m_isGameOver || !piece)
        return out;
    // The combo passed in is the count before this move; it moves on once the clear points have
    // been added.
    out.placement = m_board.Place(*piece, anchor, m_combo);
    if (!out.placement.placed)
        return out;
    out.placed = true;
    out.blockIndex = piece->blockIndex;
    out.placementScore = AddScore(out.placement.placementPoints);
    const int lines = out.placement.lines();
    if (lines > 0)
        out.clearScore = AddScore(out.placement.clearPoints);
    m_combo = Board::ComboAfter(m_combo, lines);
    out.comboAfter = m_combo;

    // PieceIn answered a copy, so emptying the slot does not touch `piece`. The refill must come
    // before Judge: with three empty slots Judge would call the game over.
    EmptySlot(slot);
    if (std::none_of(m_slots.begin(), m_slots.end(),
                     [](const SlotRecord& s) { return s.hasPiece; })) {
        Deal();
        out.refilled = true;
    }
    out.gameOver = Judge();
    out.slots = m_slots;
    return out;
}

SlotRecord Game::Roll(const std::vector<int>* chosen) {
    int index = 0;
    // `index` carries over as the fallback of the next roll. A large shape is rolled again only if
    // an earlier slot of this deal already holds one.
    for (int rolls = 0; rolls < kMaxRolls; ++rolls) {
        index = PieceTable::PickIndex(m_pieces.weights, m_random.Range(1, 101), index);
        if (!chosen || !PieceTable::IsGroupIndex(index) ||
            std::none_of(chosen->begin(), chosen->end(), PieceTable::IsGroupIndex))
            break;
    }
    SlotRecord slot;
    slot.hasPiece = true;
    slot.index = index;
    // A family outside the table counts one variant and a family without variants gives an empty
    // range, so the variant is 0 in both cases and Find then answers null.
    slot.variant = m_random.Range(0, m_pieces.Variants(index));
    return slot;
}

void Game::Deal() {
    std::vector<int> chosen;
    for (SlotRecord& s : m_slots) {
        s = Roll(&chosen);
        chosen.push_back(s.index);
        JudgeSlot(s);
    }
}

void Game::DealSlot(int slot) {
    if (!ValidSlot(slot))
        return;
    SlotRecord& s = m_slots[size_t(slot)];
    s = Roll(nullptr);
    JudgeSlot(s);
}

bool Game::SetSlot(int slot, int index, int variant) {
    if (!ValidSlot(slot) || !m_pieces.Find(index, variant))
        return false;
    SlotRecord& s = m_slots[size_t(slot)];
    s = {true, index, variant, false};
    JudgeSlot(s);
    return true;
}

void Game::EmptySlot(int slot) {
    if (ValidSlot(slot))
        m_slots[size_t(slot)] = {};
}

void Game::SetSlotRecord(int slot, const SlotRecord& record) {
    if (ValidSlot(slot))
        m_slots[size_t(slot)] = record;
}

bool Game::JudgeSlot(int slot) {
    if (!ValidSlot(slot))
        return false;
    JudgeSlot(m_slots[size_t(slot)]);
    return m_slots[size_t(slot)].enabled;
}

void Game::JudgeSlot(SlotRecord& slot) const {
    const Piece* piece = slot.hasPiece ? m_pieces.Find(slot.index, slot.variant) : nullptr;
    slot.enabled = piece && m_board.AnyFit(*piece);
}

bool Game::Judge() {
    int usable = 0;
    // The loop does not stop at the first piece that fits, so that each slot's `enabled` is fresh
    // for the current board. The game over is raised here but not lowered.
    for (SlotRecord& s : m_slots) {
        JudgeSlot(s);
        usable += s.enabled ? 1 : 0;
    }
    if (usable == 0)
        m_isGameOver = true;
    return usable == 0;
}

void Game::Continue() {
    for (int r = 0; r < Board::kSize; ++r)
        for (int c = 0; c < Board::kSize; ++c)
            m_board.ClearCell({c, r});
    Deal();
    m_isAskUseItem = false;
    m_isGameOver = false;
    m_combo = 0;
    ++m_continues;
}

void Game::Restart() {
    NewBoard();
    m_score = 0;
    m_combo = 0;
    m_isGameOver = false;
    m_continues = 0;
}

void Game::NewBoard() {
    for (int r = 0; r < Board::kSize; ++r)
        for (int c = 0; c < Board::kSize; ++c)
            if (m_board.IsOccupied({c, r}))
                m_board.ResetCell({c, r});
    Deal();
    m_isAskUseItem = false;
}

std::string Game::Save() const {
    return SavedGame::Write(m_board, m_slots, m_score, m_isAskUseItem);
}

LoadResult Game::Load(std::string_view text) {
    LoadResult out;
    const std::optional<SavedGame> saved =
        SavedGame::Read(text, int(m_pieces.families.size()), int(m_slots.size()));
    if (!saved)
        return out;
    out.parsed = true;
    m_isGameOver = false;
    // Cells the text does not name keep what they hold, so a caller that wants exactly the saved
    // board clears it first, as ResumeStage does.
    for (const auto& [pos, cell] : saved->cells)
        m_board.SetCell(pos, cell);
    for (size_t k = 0; k < saved->slots.size(); ++k) {
        const SlotRecord& record = saved->slots[k];
        // Slots are restored in order, so those before an unknown piece are already replaced when
        // this stops; the score and the item flag are then left as they were.
        if (record.hasPiece && !m_pieces.Find(record.index, record.variant)) {
            out.stoppedAt = "a piece outside the template table";
            return out;
        }
        m_slots[k] = record;
        if (!record.hasPiece)
            m_slots[k].enabled = false;
    }
    if (!saved->complete) {
        out.stoppedAt = saved->stoppedAt;
        return out;
    }
    if (saved->score)
        m_score = *saved->score;
    if (saved->isAskUseItem)
        m_isAskUseItem = *saved->isAskUseItem;
    out.complete = true;
    return out;
}

}  // namespace lb
