/*
 * Deals a stage's pieces from a generator seeded by map and stage, so the same table gives the
 * same sequence. A deal uses a varying number of random values, because draws can be repeated; a
 * later deal is therefore reached only by replaying those before it, with the same table.
 */
#include "game/board/StageDeal.h"

namespace lb {

namespace {
bool IsLargeShape(int index) {
    return index >= 4 && index <= 8;
}
}  // namespace

const Piece* DealTable::Find(int index, int variant) const {
    if (index < 0 || size_t(index) >= families.size())
        return nullptr;
    const auto& variants = families[size_t(index)];
    if (variant < 0 || size_t(variant) >= variants.size())
        return nullptr;
    return &variants[size_t(variant)];
}

StageDeal::StageDeal(std::string_view mapName, int stage) : m_gen(Seed(mapName, stage)) {}

uint64_t StageDeal::Seed(std::string_view mapName, int stage) {
    // Takes the same steps as StageRules::Seed, so both give one number for the same map and
    // stage.
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : mapName) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    h ^= uint64_t(uint32_t(stage)) * 0x9E3779B97F4A7C15ull;
    return h;
}

int StageDeal::Range(int min, int max) {
    if (max <= min)
        return min;
    // Uniform without the modulo's bias; written out so that every library deals alike.
    const uint64_t span = uint64_t(max - min);
    // The largest multiple of span that fits in 64 bits. Values from there up are drawn again,
    // which leaves every remainder equally likely.
    const uint64_t limit = ~uint64_t(0) - (~uint64_t(0) % span);
    uint64_t v = m_gen();
    while (v >= limit)
        v = m_gen();
    return min + int(v % span);
}

std::array<DealtPiece, StageDeal::kPiecesPerDeal> StageDeal::Next(const DealTable& table) {
    std::array<DealtPiece, kPiecesPerDeal> out{};
    bool largeDealt = false;
    for (DealtPiece& piece : out) {
        int index = 0;
        for (;;) {
            const int roll = Range(1, 101);
            int sum = 0;
            for (size_t i = 0; i < table.weights.size(); ++i) {
                sum += table.weights[i];
                // With weights 30, 20 and 50, rolls 1 to 30 pick family 0, 31 to 50 family 1 and
                // 51 to 100 family 2.
                if (sum >= roll) {
                    index = int(i);
                    break;
                }
            }
            if (!IsLargeShape(index) || !largeDealt)
                break;
        }
        largeDealt = largeDealt || IsLargeShape(index);
        // A family beyond the table counts as one variant, so the piece gets variant 0.
        const int variants =
            size_t(index) < table.families.size() ? int(table.families[size_t(index)].size()) : 1;
        piece = {index, Range(0, variants)};
    }
    ++m_dealt;
    return out;
}

void StageDeal::Skip(const DealTable& table, int count) {
    for (int i = 0; i < count; ++i)
        Next(table);
}

}  // namespace lb
