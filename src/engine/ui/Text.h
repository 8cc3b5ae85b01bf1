#pragma once
// Text: a UTF-8 label drawn in the object's rectangle, with optional size and colour markup.

#include <string>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace lb {

/// A label. Sizes are in world units; with `richText` the <size=N> and <color=...> tags style
/// parts of it. Layouts read its preferred size from the installed TextMeasurer.
class Text : public Graphic {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string_view t) { m_text.assign(t); }

    float fontSize = 24;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Markup is applied (true) or drawn as written (false).
    bool richText = true;
    /// Lines wrap at the rectangle's width (true) or run past it (false).
    bool horizontalWrap = true;
    /// Line height as a multiple of the font's.
    float lineSpacing = 1;
    /// When the text does not fit its rectangle at `fontSize` (wider than it on one line, or
    /// taller than it when wrapping), it is drawn at the largest size that fits, stepping down
    /// 2 units at a time, no smaller than `minFontSize`.
    bool bestFit = false;
    float minFontSize = 12;

    /// The size the text is drawn at: `fontSize`, or less where best fit steps it down.
    float drawnFontSize() const;

    /// The unwrapped width and, for that width (or the rectangle's width when wrapping), the
    /// height of the text, from TextMeasurer::Current().
    Vec2 preferredSize() const override;
    bool BuildDrawCommand(DrawCommand& cmd, float groupAlpha, const Affine2& world,
                          const Rect& rect) const override;

private:
    std::string m_text;
    // What the last best fit was worked out for, and its answer.
    mutable std::string m_fitText;
    mutable Vec2 m_fitBox{-1, -1};
    mutable float m_fitFrom = 0, m_fitSize = 0;
};

}  // namespace lb
