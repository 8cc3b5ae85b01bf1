#pragma once
// TextLayout: splits a text into lines of segments of one font and one script at an on-screen
// pixel size, wrapping where Unicode's line-breaking rules allow.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace lb::sdl {

class FontLibrary;

/// How a text is laid out. Sizes are world units; `pixelsPerUnit` says how large they are
/// on screen, and the layout is done in those pixels so that drawing matches it exactly.
struct TextStyle {
    float fontSize = 24;
    float pixelsPerUnit = 1;
    bool bold = false;
    bool richText = true;
    /// Wrap at this width (world units) when above 0.
    float wrapWidth = 0;
    float lineSpacing = 1;
    Color color;
};

/// A piece of a line drawn with one font at one size in one colour, and shaped as text of
/// one script.
struct TextSegment {
    int face = 0;
    int pixelSize = 0;
    /// The script's ISO 15924 tag ("Latn", "Thai"), which the shaper is told.
    const char* script = nullptr;
    std::string text;
    Color color;
    int x = 0;      // from the line's left edge, pixels
    int width = 0;  // pixels
};

/// One line: its segments left to right, its width and its box within the block.
struct TextLine {
    std::vector<TextSegment> segments;
    int width = 0;
    int top = 0;     // pixels from the block's top
    int ascent = 0;  // baseline below `top`
    int height = 0;
};

/// A laid-out text: its lines and the block's size in pixels.
struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
};

/// Lays out UTF-8 `text` (with <size> and <color> markup when `style.richText`).
TextBlock LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style);

}  // namespace lb::sdl
