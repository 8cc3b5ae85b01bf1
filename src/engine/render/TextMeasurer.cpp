/*
 * Gives layout the size of a text from the installed measurer, or from a rough estimate by
 * character when there is none. Install replaces what Current returns and destroys the previous
 * measurer, so callers should ask Current again rather than keep its reference.
 */
#include "engine/render/TextMeasurer.h"

#include <algorithm>
#include <utility>

#include "engine/ui/RichText.h"

namespace lb {

namespace {
// The measuring service: fonts are a property of the process, not of one engine.
std::unique_ptr<TextMeasurer>& InstalledMeasurer() {
    static std::unique_ptr<TextMeasurer> installed;
    return installed;
}
}  // namespace

const TextMeasurer& TextMeasurer::Current() {
    static const TextMeasurer estimate;
    const auto& installed = InstalledMeasurer();
    return installed ? *installed : estimate;
}

void TextMeasurer::Install(std::unique_ptr<TextMeasurer> measurer) {
    InstalledMeasurer() = std::move(measurer);
}

Vec2 TextMeasurer::Measure(std::string_view text, float fontSize, bool bold, bool richText,
                           float wrapWidth) const {
    // An estimate: each code point half an em wide (a little more in bold), lines 1.2 em.
    float lineWidth = 0, widest = 0, height = 0, lineHeight = 0;
    // At size 20 a narrow character takes 11 units, or 12 in bold.
    const float widthFactor = bold ? 0.6f : 0.55f;
    auto runs = richText ? ParseRichText(text, fontSize, Color::White())
                         : std::vector<TextRun>{{std::string(text), fontSize, Color::White()}};
    for (auto& run : runs) {
        for (size_t i = 0; i < run.text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(run.text[i]);
            if ((c & 0xC0) == 0x80)
                continue;  // continuation byte
            lineHeight = std::max(lineHeight, run.size * 1.2f);
            if (c == '\n') {
                widest = std::max(widest, lineWidth);
                height += lineHeight;
                lineWidth = 0;
                continue;
            }
            // Lead bytes from 0xE0 up begin three- and four-byte UTF-8 sequences; two-byte letters
            // keep the narrow width.
            const float w = run.size * (c >= 0xE0 ? 1.0f : widthFactor);  // CJK is wider
            // The last test lets a character wider than wrapWidth stand alone on a line instead of
            // leaving an empty line before it.
            if (wrapWidth > 0 && lineWidth + w > wrapWidth && lineWidth > 0) {
                widest = std::max(widest, lineWidth);
                height += lineHeight;
                lineWidth = 0;
            }
            lineWidth += w;
        }
    }
    widest = std::max(widest, lineWidth);
    // The last line has no newline to count it; empty text still gets one line.
    height += lineHeight > 0 ? lineHeight : fontSize * 1.2f;
    return {widest, height};
}

}  // namespace lb
