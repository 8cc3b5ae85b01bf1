#pragma once
// SdlTextMeasurer: text sizes from the same fonts and layout that draw the text.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/TextMeasurer.h"

namespace lb::sdl {

class FontLibrary;

/// Measures a text by laying it out exactly as the renderer will, at the on-screen pixel size
/// (`pixelsPerUnit`, shared with the backend that draws), and converting back to world units.
class SdlTextMeasurer : public TextMeasurer {
public:
    SdlTextMeasurer(std::shared_ptr<FontLibrary> fonts, std::shared_ptr<const float> pixelsPerUnit)
        : m_fonts(std::move(fonts)), m_pixelsPerUnit(std::move(pixelsPerUnit)) {}

    Vec2 Measure(std::string_view text, float fontSize, bool bold, bool richText,
                 float wrapWidth) const override;

private:
    std::shared_ptr<FontLibrary> m_fonts;
    std::shared_ptr<const float> m_pixelsPerUnit;
    mutable std::unordered_map<std::string, Vec2> m_cache;
};

}  // namespace lb::sdl
