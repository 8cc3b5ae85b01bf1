#pragma once
// SdkScreenTexts: the words of the SDK stand-ins' own screens (sign-in, leaderboard,
// achievements, share sheet, house ads) in the game's ten written languages.

#include <span>

#include "game/corelib/StringTable.h"

namespace lb {
class Sdk;
}

namespace lb::strings {

/// Every text of the stand-ins' screens with its translations.
std::span<const Translation> SdkScreenTexts();

/// Adds those texts to the string tables and hands the tables to `sdk`, whose screens then
/// show the device's language as the game does. The scene builders call it with the screens'
/// texts (which hold the ads' "AD").
void LocalizeSdkScreens(Sdk& sdk);

}  // namespace lb::strings
