#pragma once
// StageDeal: a puzzle stage's pieces, dealt by the normal rules from a random source seeded
// by the map's name and the stage's number, so a stage deals the same pieces every time.

#include <array>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "game/board/Board.h"

namespace lb {

/// The piece families as a deal sees them: each family's weight in percent and its
/// variants' shapes, by block index.
struct DealTable {
    std::vector<int> weights;
    std::vector<std::vector<Piece>> families;

    /// The shape of (index, variant), or null when the table lacks it.
    const Piece* Find(int index, int variant) const;
};

/// One dealt piece: its block index and variant.
struct DealtPiece {
    int index = 0;
    int variant = 0;
    bool operator==(const DealtPiece&) const = default;
};

/// The deal of one stage. Each deal is three pieces: a family drawn by weight (a roll from 1
/// to 100 against the running sum of the weights), drawn again while it is one of the large
/// shapes (block indexes 4 to 8) and an earlier piece of the same deal already is, then a
/// variant drawn evenly.
class StageDeal {
public:
    static constexpr int kPiecesPerDeal = 3;

    StageDeal(std::string_view mapName, int stage);

    /// The seed of (map, stage): FNV-1a of the name, mixed with the number.
    static uint64_t Seed(std::string_view mapName, int stage);

    /// The next three pieces.
    std::array<DealtPiece, kPiecesPerDeal> Next(const DealTable& table);
    /// Deals made so far.
    int dealt() const { return m_dealt; }
    /// Deals `count` times and forgets the pieces (a restored stage catching up).
    void Skip(const DealTable& table, int count);

private:
    int Range(int min, int max);
    std::mt19937_64 m_gen;
    int m_dealt = 0;
};

}  // namespace lb
