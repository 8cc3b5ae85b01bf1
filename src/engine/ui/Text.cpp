/*
 * Measures a label and fills its draw command, both through the TextMeasurer current at the time
 * of the call. The preferred size is worked out from the full fontSize, while drawing uses the
 * best-fit size, found by measuring repeatedly and then remembered.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/render/TextMeasurer.h"

namespace lb {

Vec2 Text::preferredSize() const {
    const TextMeasurer& m = TextMeasurer::Current();
    const bool bold = fontStyle == FontStyle::Bold;
    const Vec2 line = m.Measure(m_text, fontSize, bold, richText, 0);
    Vec2 size = line;
    if (horizontalWrap) {
        // Only the height is measured again; the width stays that of the unwrapped text. A
        // rectangle without width keeps the unwrapped height, since 0 is the value passed for no
        // wrapping.
        if (const RectTransform* rt = rectTransform(); rt && rt->size().x > 0)
            size.y = m.Measure(m_text, fontSize, bold, richText, rt->size().x).y;
    }
    size.y *= lineSpacing;
    return size;
}

float Text::drawnFontSize() const {
    const RectTransform* rt = rectTransform();
    if (!bestFit || !rt || m_text.empty())
        return fontSize;
    const Vec2 box = rt->size();
    if (box == m_fitBox && fontSize == m_fitFrom && m_text == m_fitText)
        return m_fitSize;
    const TextMeasurer& m = TextMeasurer::Current();
    const bool bold = fontStyle == FontStyle::Bold;
    // Half a unit of slack: a text measured exactly as wide as its box fits.
    auto fits = [&](float size) {
        if (!horizontalWrap)
            return m.Measure(m_text, size, bold, richText, 0).x <= box.x + 0.5f;
        const Vec2 s = m.Measure(m_text, size, bold, richText, box.x);
        return s.y * lineSpacing <= box.y + 0.5f && s.x <= box.x + 0.5f;
    };
    constexpr float kStep = 2;
    float size = fontSize;
    // The last step is cut to the minimum: from 15 with a minimum of 12 the sizes are 15, 13, 12.
    // The minimum is accepted without testing whether it fits, and a fontSize already at or below
    // it is kept.
    while (size > minFontSize && !fits(size))
        size = std::max(minFontSize, size - kStep);
    m_fitText = m_text;
    m_fitBox = box;
    m_fitFrom = fontSize;
    m_fitSize = size;
    return size;
}

bool Text::BuildDrawCommand(DrawCommand& cmd, float groupAlpha, const Affine2& world,
                            const Rect& rect) const {
    if (m_text.empty())
        return false;
    if (!BeginDrawCommand(cmd, groupAlpha, DrawCommand::Kind::Text, world, rect))
        return false;
    cmd.grayscale = 0;
    cmd.text = m_text;
    cmd.richText = richText;
    cmd.fontSize = drawnFontSize();
    cmd.fontStyle = fontStyle;
    cmd.alignment = alignment;
    cmd.wrap = horizontalWrap;
    cmd.lineSpacing = lineSpacing;
    return true;
}

}  // namespace lb
