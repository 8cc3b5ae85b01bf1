// Fuzzes the reading of the game in progress "MapInfo". The first byte picks the form of the
// rest: 0, the stored text (base64 of UTF-8 JSON); otherwise the JSON itself. A complete read
// must write back as a text that reads again to the same board, slots and score.
#include <exception>
#include <string>

#include "FuzzEngine.h"
#include "game/board/Board.h"
#include "game/corelib/KWMisc.h"

namespace {

constexpr int kBlockIndexes = 8;  // sprites of the piece templates
constexpr int kSlots = 3;

lb::Board BoardOf(const lb::SavedGame& game) {
    lb::Board board;
    for (const auto& [pos, cell] : game.cells)
        board.SetCell(pos, cell);
    return board;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    std::string text(lb::fuzz::Text(data + 1, size - 1));
    if (data[0] == 0) {
        try {
            text = lb::KWMisc::DecodeBase64(text);
        } catch (const std::exception&) {
            return 0;  // not base64: the saved game is absent
        }
    }
    const auto game = lb::SavedGame::Read(text, kBlockIndexes, kSlots);
    lb::fuzz::Check(game.has_value() == lb::SavedGame::Parses(text));
    if (!game || !game->complete)
        return 0;
    lb::fuzz::Check(game->slots.size() <= size_t(kSlots));

    const lb::Board board = BoardOf(*game);
    const std::string written = lb::SavedGame::Write(board, game->slots, game->score.value_or(0),
                                                     game->isAskUseItem.value_or(false));
    const auto again = lb::SavedGame::Read(written, kBlockIndexes, kSlots);
    lb::fuzz::Check(again && again->complete);
    const lb::Board reread = BoardOf(*again);
    for (int r = 0; r < lb::Board::kSize; ++r)
        for (int c = 0; c < lb::Board::kSize; ++c)
            lb::fuzz::Check(reread.at({c, r}) == board.at({c, r}));
    lb::fuzz::Check(again->slots == game->slots);
    lb::fuzz::Check(again->score.value_or(0) == game->score.value_or(0));
    return 0;
}
