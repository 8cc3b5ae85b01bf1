/*
 * Measures a label for layout and fills in its draw command, passing the same text, size and
 * markup settings to both.
 */
#include "engine/ui/Text.h"

#include "engine/core/RectTransform.h"
#include "engine/render/TextMeasurer.h"

namespace lb {

Vec2 Text::preferredSize() const {
    const TextMeasurer& m = TextMeasurer::Current();
    const bool bold = fontStyle == FontStyle::Bold;
    const Vec2 line = m.Measure(m_text, fontSize, bold, richText, 0);
    Vec2 size = line;
    if (horizontalWrap) {
        // A rectangle without width cannot wrap anything, so the unwrapped height stands.
        // Otherwise only the height is measured again; the width stays unwrapped.
        if (const RectTransform* rt = rectTransform(); rt && rt->size().x > 0)
            size.y = m.Measure(m_text, fontSize, bold, richText, rt->size().x).y;
    }
    size.y *= lineSpacing;
    return size;
}

bool Text::BuildDrawCommand(DrawCommand& cmd, float groupAlpha, const Affine2& world,
                            const Rect& rect) const {
    // Empty text yields no command.
    if (m_text.empty())
        return false;
    if (!BeginDrawCommand(cmd, groupAlpha, DrawCommand::Kind::Text, world, rect))
        return false;
    cmd.grayscale = 0;
    cmd.text = m_text;
    cmd.richText = richText;
    cmd.fontSize = fontSize;
    cmd.fontStyle = fontStyle;
    cmd.alignment = alignment;
    cmd.wrap = horizontalWrap;
    cmd.lineSpacing = lineSpacing;
    return true;
}

}  // namespace lb
