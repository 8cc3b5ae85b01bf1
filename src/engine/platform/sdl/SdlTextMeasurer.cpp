/*
 * Measures text by laying it out at its on-screen pixel size and dividing by the scale, caching
 * the results; without usable fonts the base class measures instead.
 */
#include "engine/platform/sdl/SdlTextMeasurer.h"

#include <cmath>

#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/TextLayout.h"

namespace lb::sdl {

Vec2 SdlTextMeasurer::Measure(std::string_view text, float fontSize, bool bold, bool richText,
                              float wrapWidth) const {
    const float ppu = *m_pixelsPerUnit > 0 ? *m_pixelsPerUnit : 1;
    if (!m_fonts->ok() || fontSize <= 0)
        return TextMeasurer::Measure(text, fontSize, bold, richText, wrapWidth);
    // Size 24, wrap width 200, scale 1.5, bold and plain give "36|300|15000bp|". The text comes
    // last, so a '|' inside it cannot be mistaken for a separator.
    std::string key = std::to_string(std::lround(fontSize * ppu)) + '|' +
                      std::to_string(wrapWidth > 0 ? std::lround(wrapWidth * ppu) : 0) + '|' +
                      std::to_string(std::lround(ppu * 10000)) + (bold ? 'b' : 'n') +
                      (richText ? 'r' : 'p') + '|';
    key.append(text);
    if (auto it = m_cache.find(key); it != m_cache.end())
        return it->second;
    TextStyle style;
    style.fontSize = fontSize;
    style.pixelsPerUnit = ppu;
    style.bold = bold;
    style.richText = richText;
    style.wrapWidth = wrapWidth;
    const TextBlock block = LayoutText(*m_fonts, text, style);
    const Vec2 size{float(block.width) / ppu, float(block.height) / ppu};
    // Emptying the whole cache bounds its memory without tracking use.
    if (m_cache.size() > 4096)
        m_cache.clear();
    m_cache.emplace(std::move(key), size);
    return size;
}

}  // namespace lb::sdl
