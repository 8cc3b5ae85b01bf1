#pragma once
// RichText: splits a text with <size=N> and <color=...> markup into styled runs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace lb {

/// A stretch of text with one size and colour.
struct TextRun {
    std::string text;
    float size;
    Color color;
};

/// Splits UTF-8 `text` into runs. `<size=N>`...`</size>` and `<color=#RRGGBB>`,
/// `<color=#RRGGBBAA>` or a colour name ("red", "white", ...) ...`</color>` nest; a tag that
/// does not parse stays in the text as written. Runs of equal style are merged.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, Color baseColor);

/// The text without its markup.
std::string StripRichText(std::string_view text);

/// A colour from "#RGB", "#RRGGBB", "#RRGGBBAA" or a name in any case, quoted or not; none
/// when it does not parse.
std::optional<Color> ParseColor(std::string_view value);

}  // namespace lb
