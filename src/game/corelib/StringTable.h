#pragma once
// StringTable: the texts a player reads, one table per written language of the game. The
// device's system language picks the table (English for every language without one); a text
// is looked up by its English form, which is also the English table's entry.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/device/Locale.h"
#include "engine/text/FormatText.h"

namespace lb {

/// The ten languages the game is written in, in the order of `Translation::other`.
enum class TextLanguage {
    French,
    German,
    Indonesian,
    Japanese,
    Korean,
    Spanish,
    Thai,
    ChineseSimplified,
    ChineseTraditional,
    English,
};
inline constexpr int kTextLanguages = 10;

/// The written language for a system language: English for any language without its own.
TextLanguage TextLanguageOf(SystemLanguage language);
/// The written language of this device (its system language).
TextLanguage CurrentTextLanguage();

/// One text: its English form and its nine other forms, in TextLanguage order.
struct Translation {
    std::string_view english;
    std::array<std::string_view, kTextLanguages - 1> other;
};

/// Adds texts to the running engine's tables, one table per language; a text already there
/// takes the new forms. Content and app files each add theirs in one call.
void AddTexts(std::span<const Translation> texts);

/// `english` in `language`: its entry in that language's table, else `english` as written
/// (names, numbers and texts that have no entry stay as they are).
std::string Tr(std::string_view english, TextLanguage language);
/// `english` in the device's language.
std::string Tr(std::string_view english);
/// True when `english` has an entry in the tables.
bool HasText(std::string_view english);

}  // namespace lb
