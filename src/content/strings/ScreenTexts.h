#pragma once
// ScreenTexts: the texts of the splash, the title, the play state and every popup, in the
// game's ten written languages.

#include <span>

#include "game/corelib/StringTable.h"

namespace lb::strings {

/// Every text of the screens with its translations.
std::span<const Translation> ScreenTexts();

/// Adds the screens' texts to the running engine's string tables (again: no change). The scene
/// builders call it before they build.
void AddScreenTexts();

}  // namespace lb::strings
