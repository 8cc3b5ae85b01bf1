#pragma once
// TextScripts: the writing system of each character and where lines may break, from ICU.

#include <string_view>
#include <vector>

namespace lb::sdl {

/// The ISO 15924 tag of the script `cp` is written in ("Latn", "Thai", "Hani", "Hang"), as
/// the shaper names scripts; null for characters every script shares (spaces, digits, most
/// punctuation) and for marks that take the script of their base.
const char* ScriptTag(char32_t cp);

/// For each character of a paragraph, whether a line may start at it, by Unicode's line
/// breaking rules (ICU): between words, at Thai word boundaries found by ICU's dictionary,
/// between Chinese and Japanese characters but never before closing punctuation or small
/// kana. Korean keeps its words whole and breaks at spaces. Index 0 is always false.
std::vector<bool> LineStarts(std::u32string_view paragraph);

}  // namespace lb::sdl
