#pragma once
// SupporterTexts: the supporters panel's titles, card lines and language names, in the ten
// languages the panel is written in (English for every other one).

#include <array>
#include <string>
#include <string_view>

#include "engine/device/Locale.h"
#include "game/corelib/StringTable.h"

namespace lb::Tarnwell {

/// The four titles of the panel's heading.
std::array<std::string_view, 4> PanelTitles(SystemLanguage language);

/// The card's lines in one language: the origin format ("From : {0}") and the sentences that
/// name the languages a supporter helps with ({0}: the joined names).
struct CardFormats {
    std::string_view from;
    std::string_view male;
    std::string_view female;
};
/// The card formats of `language`; Korean has a form of its own (KoreanCardFormats).
CardFormats CardFormatsFor(SystemLanguage language);
/// The Korean origin format and sentence ({0}: the supporter's name, {1}: the joined names).
CardFormats KoreanCardFormats();

/// The name of language `code` (0 English, 1 Filipino, 2 Spanish, 3 Chinese, 4 Malay, 5 Thai,
/// 6 French, 7 Japanese, 8 German) written in `language`; empty for any other code.
std::string_view LanguageName(int code, SystemLanguage language);

}  // namespace lb::Tarnwell
