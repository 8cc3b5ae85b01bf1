#pragma once
// StageTexts: the puzzle screens' words, added to the game's string tables in its ten written
// languages.

#include <string>

namespace lb {

/// The words of the puzzle screens.
enum class StageText {
    Puzzles,     ///< the title's entry
    Stage,       ///< "STAGE {0}"
    BlocksLeft,  ///< the label over the count of layout blocks left
    Moves,       ///< "MOVES {0}  PAR {1}"
    Clear,       ///< the win popup's title
    Failed,      ///< the loss popup's title
    Next,
    Map,
    Retry,
    Count
};

/// Adds the puzzle screens' texts to the running engine's string tables (again: no change).
void AddStageTexts();
/// The text in the device's language, with "{0}" and "{1}" replaced by `a` and `b`.
std::string StageWord(StageText text, const std::string& a = "", const std::string& b = "");

}  // namespace lb
