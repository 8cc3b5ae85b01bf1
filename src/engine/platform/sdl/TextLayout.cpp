#include "engine/platform/sdl/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/TextScripts.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RichText.h"

namespace lb::sdl {

namespace {

bool In(char32_t cp, char32_t lo, char32_t hi) {
    return cp >= lo && cp <= hi;
}

/// Marks that attach to the character before them and never start a line or a font run.
bool IsCombining(char32_t cp) {
    return In(cp, 0x0300, 0x036F) || In(cp, 0x0483, 0x0489) || cp == 0x0E31 ||
           In(cp, 0x0E34, 0x0E3A) || In(cp, 0x0E47, 0x0E4E) || In(cp, 0x1AB0, 0x1AFF) ||
           In(cp, 0x1DC0, 0x1DFF) || In(cp, 0x200C, 0x200D) || In(cp, 0x20D0, 0x20FF) ||
           In(cp, 0xFE00, 0xFE0F) || In(cp, 0xFE20, 0xFE2F) || In(cp, 0x3099, 0x309A);
}

bool IsSpace(char32_t cp) {
    return cp == ' ' || cp == 0x3000 || cp == '\t';
}

/// Closing punctuation and marks that must not begin a line.
bool NoBreakBefore(char32_t cp) {
    static constexpr char32_t kList[] = {U'、', U'。',  U'，',  U'．',  U'！', U'？', U'）', U'」',
                                         U'』', U'〉',  U'》',  U'】',  U'ー', U'々', U'…',  U'・',
                                         U'：', U'；',  U')',   U'!',   U'?',  U',',  U'.',  U':',
                                         U';',  0x0E30, 0x0E32, 0x0E33, 0x0E45};
    return IsCombining(cp) || std::find(std::begin(kList), std::end(kList), cp) != std::end(kList);
}

/// Opening punctuation (and Thai vowels written before their consonant) that must not end a
/// line.
bool NoBreakAfter(char32_t cp) {
    static constexpr char32_t kList[] = {U'「', U'『', U'（', U'〈', U'《', U'【', U'('};
    return In(cp, 0x0E40, 0x0E44) ||
           std::find(std::begin(kList), std::end(kList), cp) != std::end(kList);
}

struct Item {
    char32_t cp;
    int face;
    int px;
    Color color;
    const char* script;  // ISO 15924 tag; characters of no script take their neighbours'
};

bool SameRun(const Item& a, const Item& b) {
    return a.face == b.face && a.px == b.px && a.script == b.script;
}

/// The shaper's tag for text of no particular script.
constexpr const char* kCommonScript = "Zyyy";

struct Metrics {
    int ascent, descent, skip;
};

class Layouter {
public:
    Layouter(FontLibrary& fonts, const TextStyle& style) : m_fonts(fonts), m_style(style) {}

    TextBlock Run(std::string_view text) {
        BuildItems(text);
        TextBlock block;
        // Paragraphs split at newlines; each wraps on its own.
        size_t start = 0;
        for (size_t i = 0; i <= m_items.size(); ++i) {
            if (i == m_items.size() || m_items[i].cp == '\n') {
                const int px = i < m_items.size() ? m_items[i].px
                               : m_items.empty()  ? BasePx()
                                                  : m_items.back().px;
                WrapParagraph(start, i, px, block);
                start = i + 1;
            }
        }
        // Stack the lines.
        int y = 0;
        for (size_t i = 0; i < block.lines.size(); ++i) {
            TextLine& line = block.lines[i];
            line.top = y;
            block.width = std::max(block.width, line.width);
            const bool last = i + 1 == block.lines.size();
            y += last ? line.height
                      : std::max(1, int(std::lround(float(line.height) * m_style.lineSpacing)));
        }
        block.height = y;
        return block;
    }

private:
    int BasePx() const {
        return std::max(1, int(std::lround(m_style.fontSize * m_style.pixelsPerUnit)));
    }

    void BuildItems(std::string_view text) {
        std::vector<TextRun> runs;
        if (m_style.richText) {
            runs = ParseRichText(text, m_style.fontSize, m_style.color);
        } else {
            runs.push_back({std::string(text), m_style.fontSize, m_style.color});
        }
        for (const TextRun& run : runs) {
            const int px = std::max(1, int(std::lround(run.size * m_style.pixelsPerUnit)));
            for (size_t pos = 0; pos < run.text.size();) {
                char32_t cp = DecodeUtf8(run.text, pos);
                if (cp == '\r')
                    continue;
                if (cp == '\t')
                    cp = ' ';
                // Marks stay with their base, and spaces, digits and punctuation with the
                // text before them, when its face has them: the run is shaped in one piece.
                const char* script = ScriptTag(cp);
                int face;
                if ((IsCombining(cp) || !script) && !m_items.empty() && m_items.back().cp != '\n' &&
                    m_fonts.Provides(m_items.back().face, cp)) {
                    face = m_items.back().face;
                } else {
                    face = m_fonts.FaceFor(cp, m_style.bold);
                }
                m_items.push_back({cp, face, px, run.color, script});
            }
        }
        ResolveScripts();
    }

    /// Spaces, digits, punctuation and marks join the script before them (or, at the start of
    /// a paragraph, the one after), so that a run is shaped as one piece of one script.
    void ResolveScripts() {
        const char* last = nullptr;
        for (Item& item : m_items) {
            if (item.cp == '\n')
                last = nullptr;
            else if (item.script)
                last = item.script;
            else
                item.script = last;
        }
        const char* next = kCommonScript;
        for (size_t i = m_items.size(); i-- > 0;) {
            if (m_items[i].cp == '\n')
                next = kCommonScript;
            else if (m_items[i].script)
                next = m_items[i].script;
            else
                m_items[i].script = next;
        }
    }

    /// A line may break after item `i` of the paragraph [m_paragraph, end).
    bool BreakAfter(size_t i, size_t end) const {
        return i + 1 < end && m_lineStarts[i + 1 - m_paragraph];
    }

    const Metrics& MetricsFor(int px) {
        for (auto& [size, m] : m_metrics)
            if (size == px)
                return m;
        TTF_Font* f = m_fonts.Font(m_fonts.PrimaryFace(m_style.bold), px);
        Metrics m{px, 0, px};
        if (f)
            m = {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
        m_metrics.emplace_back(px, m);
        return m_metrics.back().second;
    }

    /// Width in pixels of items [a, b) as drawn in pieces of one face and size.
    int Width(size_t a, size_t b) {
        int total = 0;
        std::string piece;
        for (size_t i = a; i < b;) {
            size_t j = i;
            piece.clear();
            while (j < b && SameRun(m_items[j], m_items[i]))
                AppendUtf8(piece, m_items[j++].cp);
            int w = 0, h = 0;
            if (TTF_Font* f = m_fonts.Font(m_items[i].face, m_items[i].px, m_items[i].script))
                TTF_SizeUTF8(f, piece.c_str(), &w, &h);
            total += w;
            i = j;
        }
        return total;
    }

    /// The first place after `i` where a word too long for its line may be cut: never
    /// before a mark or closing punctuation, never after opening punctuation.
    size_t NextCharacterBreak(size_t i, size_t end) const {
        size_t j = i + 1;
        while (j < end && (NoBreakBefore(m_items[j].cp) || NoBreakAfter(m_items[j - 1].cp)))
            ++j;
        return j;
    }

    /// The end of items [a, b) without trailing spaces.
    size_t TrimEnd(size_t a, size_t b) const {
        while (b > a && IsSpace(m_items[b - 1].cp))
            --b;
        return b;
    }

    void WrapParagraph(size_t begin, size_t end, int emptyPx, TextBlock& block) {
        // Half a pixel of slack: a rectangle sized to a measured text must hold it on one line.
        const float wrapPx = m_style.wrapWidth * m_style.pixelsPerUnit + 0.5f;
        const bool wrap = m_style.wrapWidth > 0;
        if (begin == end) {
            EmitLine(begin, end, emptyPx, block);
            return;
        }
        std::u32string paragraph;
        for (size_t i = begin; i < end; ++i)
            paragraph.push_back(m_items[i].cp);
        m_paragraph = begin;
        m_lineStarts = LineStarts(paragraph);
        size_t lineStart = begin;
        size_t wordStart = begin;
        int lineWidth = 0;  // width of [lineStart, wordStart), trailing spaces included
        for (size_t i = begin; i < end; ++i) {
            if (!(BreakAfter(i, end) || i + 1 == end))
                continue;
            const size_t wordEnd = i + 1;
            const int wordFull = Width(wordStart, wordEnd);
            const int wordTrim = Width(wordStart, TrimEnd(wordStart, wordEnd));
            if (wrap && lineStart<wordStart&& float(lineWidth + wordTrim)> wrapPx) {
                EmitLine(lineStart, wordStart, emptyPx, block);
                lineStart = wordStart;
                lineWidth = 0;
            }
            if (wrap && lineStart == wordStart && float(wordTrim) > wrapPx) {
                // A word wider than the line: break it between characters.
                size_t s = wordStart;
                while (s < wordEnd) {
                    size_t e = NextCharacterBreak(s, wordEnd);
                    while (e < wordEnd) {
                        const size_t next = NextCharacterBreak(e, wordEnd);
                        if (float(Width(s, TrimEnd(s, next))) > wrapPx)
                            break;
                        e = next;
                    }
                    if (e == wordEnd)
                        break;
                    EmitLine(s, e, emptyPx, block);
                    s = e;
                }
                lineStart = s;
                lineWidth = Width(s, wordEnd);
            } else {
                lineWidth += wordFull;
            }
            wordStart = wordEnd;
        }
        EmitLine(lineStart, end, emptyPx, block);
    }

    void EmitLine(size_t a, size_t b, int emptyPx, TextBlock& block) {
        b = TrimEnd(a, b);
        TextLine line;
        int ascent = 0, height = 0, x = 0;
        for (size_t i = a; i < b;) {
            size_t j = i;
            TextSegment seg;
            seg.face = m_items[i].face;
            seg.pixelSize = m_items[i].px;
            seg.color = m_items[i].color;
            seg.script = m_items[i].script;
            while (j < b && SameRun(m_items[j], m_items[i]) && m_items[j].color == seg.color)
                AppendUtf8(seg.text, m_items[j++].cp);
            int w = 0, h = 0;
            if (TTF_Font* f = m_fonts.Font(seg.face, seg.pixelSize, seg.script))
                TTF_SizeUTF8(f, seg.text.c_str(), &w, &h);
            seg.x = x;
            seg.width = w;
            x += w;
            const Metrics& m = MetricsFor(seg.pixelSize);
            ascent = std::max(ascent, m.ascent);
            height = std::max(height, m.skip);
            line.segments.push_back(std::move(seg));
            i = j;
        }
        if (line.segments.empty()) {
            const Metrics& m = MetricsFor(emptyPx);
            ascent = m.ascent;
            height = m.skip;
        }
        line.width = x;
        line.ascent = ascent;
        line.height = height;
        block.lines.push_back(std::move(line));
    }

    FontLibrary& m_fonts;
    const TextStyle& m_style;
    std::vector<Item> m_items;
    std::vector<std::pair<int, Metrics>> m_metrics;
    size_t m_paragraph = 0;          // the paragraph being wrapped starts at this item
    std::vector<bool> m_lineStarts;  // by item of that paragraph: a line may start there
};

}  // namespace

TextBlock LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style) {
    if (!fonts.ok())
        return {};
    return Layouter(fonts, style).Run(text);
}

}  // namespace lb::sdl
