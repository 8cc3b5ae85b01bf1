// Text layout with the real fonts: fallback faces per script, wrapping rules, markup, and the
// measurer agreeing with what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/SdlTextMeasurer.h"
#include "engine/platform/sdl/TextLayout.h"
#include "engine/text/Utf8.h"
#include "game/app/Tarnwell/SupporterTexts.h"

namespace lb::sdl {
namespace {

// Lays out strings with the installed fonts and checks the resulting lines and segments against
// the rules of each script. The tests share one FontLibrary, made before the first and dropped
// after the last. Most call Layout and then rebuild each line's text from its segments, because a
// line may be cut into several runs by script or style. The wrapping tests try many widths in a
// row, so that breaks fall at many different places in the same text. The last test compares the
// measurer with a direct layout at the same scale.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_fonts = std::make_shared<FontLibrary>(); }
    static void TearDownTestSuite() { s_fonts.reset(); }
    void SetUp() override { ASSERT_TRUE(s_fonts->ok()) << "no fonts installed"; }

    // A wrap width of 0 means no wrapping, so that only newlines in the text start new lines.
    TextBlock Layout(const std::string& text, float wrap, float size = 20, bool rich = true) {
        TextStyle s;
        s.fontSize = size;
        s.wrapWidth = wrap;
        s.richText = rich;
        return LayoutText(*s_fonts, text, s);
    }
    static std::string LineText(const TextLine& line) {
        std::string out;
        for (auto& seg : line.segments)
            out += seg.text;
        return out;
    }
    static char32_t First(const std::string& s) {
        size_t pos = 0;
        return s.empty() ? 0 : DecodeUtf8(s, pos);
    }
    // Decodes from the front, since UTF-8 characters differ in length; DecodeUtf8 moves `pos` on,
    // and the last value it gave is kept. An empty string gives 0.
    static char32_t Last(const std::string& s) {
        size_t pos = 0;
        char32_t cp = 0;
        while (pos < s.size())
            cp = DecodeUtf8(s, pos);
        return cp;
    }

    static std::shared_ptr<FontLibrary> s_fonts;
};
// A static member that is not inline needs this one definition outside the class.
std::shared_ptr<FontLibrary> TextLayoutTest::s_fonts;

TEST_F(TextLayoutTest, EachScriptFindsAFaceWithItsGlyphs) {
    const auto paths = s_fonts->FacePaths();
    auto faceFile = [&](char32_t cp, bool bold) {
        // The face number is an index into the paths; a negative one means that no face was found.
        const int face = s_fonts->FaceFor(cp, bold);
        return face >= 0 ? paths[size_t(face)] : std::string("none");
    };
    struct Case {
        char32_t cp;
        bool bold;
        const char* file;
    };
    for (Case c : {Case{U'A', false, "DejaVuSans.ttf"}, Case{U'A', true, "DejaVuSans-Bold.ttf"},
                   Case{U'ก', false, "NotoSansThai"}, Case{U'가', false, "NotoSansCJK"},
                   Case{U'あ', false, "NotoSansCJK"}, Case{U'中', true, "NotoSansCJK"}}) {
        const std::string file = faceFile(c.cp, c.bold);
        EXPECT_NE(file.find(c.file), std::string::npos)
            << "U+" << std::hex << uint32_t(c.cp) << ": expected " << c.file << ", got " << file;
    }
}

TEST_F(TextLayoutTest, WrapsBetweenWordsWithinTheWidth) {
    const std::string text = "one two three four five six seven";
    const TextBlock b = Layout(text, 100);
    ASSERT_GT(b.lines.size(), 2u);
    std::string joined;
    for (auto& line : b.lines) {
        // One pixel of slack over the wrap width of 100 allows for rounding.
        EXPECT_LE(line.width, 101) << LineText(line);
        EXPECT_NE(First(LineText(line)), U' ');
        EXPECT_NE(Last(LineText(line)), U' ');
        // The space at each break is dropped from both lines, so putting one back per break must
        // give the original text, with no word lost or doubled.
        joined += (joined.empty() ? "" : " ") + LineText(line);
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(Layout(text, 0).lines.size(), 1u);
}

TEST_F(TextLayoutTest, ScriptsWithoutSpacesBreakBetweenCharactersButKeepTheirRules) {
    // Chinese and Japanese break anywhere except before closing punctuation; Thai never
    // before a combining mark or a following vowel, nor after a leading vowel.
    const std::string cjk = "あいうえお、かきくけこ。さしすせそ、放置方块消除整行";
    const std::string thai = "วางบล็อกแล้วเคลียร์แถวให้หมดเพื่อรับคะแนน";
    // Tries 25 widths from 30 to 198. The width check for Chinese and Japanese starts at 65, the
    // first step that reaches 60.
    for (float wrap = 30; wrap <= 200; wrap += 7) {
        for (const auto& line : Layout(cjk, wrap).lines) {
            const char32_t first = First(LineText(line));
            EXPECT_TRUE(first != U'、' && first != U'。') << "wrap " << wrap;
            // Only a character with its closing mark may overflow a very narrow width.
            if (wrap >= 60) {
                EXPECT_LE(line.width, int(wrap) + 1);
            }
        }
        for (const auto& line : Layout(thai, wrap).lines) {
            const std::string s = LineText(line);
            const char32_t first = First(s), last = Last(s);
            // Covers the signs written above or below a consonant (0E31, 0E34 to 0E3A), the tone
            // and other marks (0E47 to 0E4E), and the vowels that follow their consonant (0E30,
            // 0E32, 0E33). None of them can stand at the start of a line.
            const bool mark = first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) ||
                              (first >= 0x0E47 && first <= 0x0E4E) || first == 0x0E30 ||
                              first == 0x0E32 || first == 0x0E33;
            EXPECT_FALSE(mark) << "line starts with a mark at wrap " << wrap << ": " << s;
            // 0E40 to 0E44 are written before the consonant they belong to, so a break right after
            // one would part the two.
            EXPECT_FALSE(last >= 0x0E40 && last <= 0x0E44)
                << "line ends with a leading vowel at wrap " << wrap << ": " << s;
        }
    }
    EXPECT_GT(Layout(cjk, 100).lines.size(), 2u);
}

TEST_F(TextLayoutTest, ThaiBreaksBetweenWordsAndKoreanAtSpaces) {
    // Thai is written without spaces; its lines break only where a word ends.
    const std::vector<std::string> thai = {"เขา", "สนับสนุน", "เรา", "ทุก", "วัน", "ขอบคุณ", "มาก"};
    std::string text;
    std::set<size_t> wordEnds;
    // Appending returns the whole text so far, whose size is the byte offset where the word ends.
    // Thai letters take three bytes each, so the first word of 3 letters ends at 9 and the next,
    // of 8, at 33.
    for (const auto& w : thai)
        wordEnds.insert((text += w).size());
    const std::vector<std::string> korean = {"러스터", "블록스를", "시작하기",
                                             "전에",   "읽어",     "주세요."};
    std::string ko;
    for (const auto& w : korean)
        ko += (ko.empty() ? "" : " ") + w;
    for (float wrap = 90; wrap <= 200; wrap += 9) {  // every word fits on a line
        const TextBlock b = Layout(text, wrap);
        size_t at = 0;
        // The last line is left out, as it ends with the text and not at a chosen break. Adding up
        // line lengths gives true offsets only because this text has no spaces for the wrapping to
        // drop.
        for (size_t i = 0; i + 1 < b.lines.size(); ++i) {
            at += LineText(b.lines[i]).size();
            EXPECT_TRUE(wordEnds.count(at)) << "wrap " << wrap << ": line " << i << " ends inside "
                                            << "a word: " << LineText(b.lines[i]);
        }
        for (const auto& line : Layout(ko, wrap).lines) {
            const std::string s = LineText(line);
            // Looking at the first word of each line is enough: a word cut in two would leave its
            // tail at the start of the next line. Without a space, find gives npos and substr
            // takes the whole line.
            EXPECT_NE(std::find(korean.begin(), korean.end(), s.substr(0, s.find(' '))),
                      korean.end())
                << "wrap " << wrap << ": a Korean line starts inside a word: " << s;
        }
    }
    EXPECT_GT(Layout(text, 100).lines.size(), 1u);
}

TEST_F(TextLayoutTest, SegmentsAreRunsOfOneScriptWithTheirSpacesAndMarks) {
    // Spaces and punctuation take the script of the text before them; marks stay with their
    // base letter; the whole line is kept.
    const std::string text = "จาก : Cebu ผู้ 12";
    const TextBlock b = Layout(text, 0);
    ASSERT_EQ(1u, b.lines.size());
    std::string joined;
    for (const auto& seg : b.lines[0].segments) {
        ASSERT_NE(nullptr, seg.script);
        const char32_t first = First(seg.text);
        // The Thai block lies in U+0E00 to U+0E7F, whose UTF-8 forms all begin with the bytes E0
        // B8 or E0 B9, so finding either pair shows that the run holds Thai.
        const bool thai = seg.text.find("\xE0\xB8") != std::string::npos ||
                          seg.text.find("\xE0\xB9") != std::string::npos;
        const bool latin = seg.text.find("Cebu") != std::string::npos;
        // A run without "Cebu" must be Thai, even one holding just the colon or the digits, since
        // those follow Thai letters.
        EXPECT_STREQ(latin ? "Latn" : "Thai", seg.script) << seg.text;
        EXPECT_FALSE(thai && latin) << seg.text;
        // 0E39 and 0E49 are the vowel sign and the tone mark on the one consonant of the second
        // Thai word.
        EXPECT_FALSE(first == 0x0E39 || first == 0x0E49) << "a mark starts a run: " << seg.text;
        joined += seg.text;
    }
    EXPECT_EQ(text, joined);
    // A line of no script at all is shaped as common text.
    EXPECT_STREQ("Zyyy", Layout("12:30", 0).lines[0].segments[0].script);
}

TEST_F(TextLayoutTest, EverySupportersPanelTextHasItsGlyphs) {
    // No missing-glyph boxes: some face of the chain draws every character of every language.
    const SystemLanguage languages[] = {SystemLanguage::French,
                                        SystemLanguage::German,
                                        SystemLanguage::Indonesian,
                                        SystemLanguage::Japanese,
                                        SystemLanguage::Korean,
                                        SystemLanguage::Spanish,
                                        SystemLanguage::Thai,
                                        SystemLanguage::ChineseSimplified,
                                        SystemLanguage::ChineseTraditional,
                                        SystemLanguage::English};
    for (SystemLanguage language : languages) {
        std::vector<std::string_view> texts;
        for (std::string_view t : Tarnwell::PanelTitles(language))
            texts.push_back(t);
        for (const auto& f : {Tarnwell::CardFormatsFor(language), Tarnwell::KoreanCardFormats()})
            texts.insert(texts.end(), {f.from, f.male, f.female});
        for (int code = 0; code < 9; ++code)
            texts.push_back(Tarnwell::LanguageName(code, language));
        for (std::string_view text : texts) {
            // The loop has no step of its own because DecodeUtf8 moves `pos` past each character.
            for (size_t pos = 0; pos < text.size();) {
                const char32_t cp = DecodeUtf8(text, pos);
                if (cp == '\n')
                    continue;
                // FaceFor only picks a face; Provides then confirms that the face really has the
                // glyph. Both weights are tried, as they may lead to different faces.
                for (bool bold : {false, true})
                    EXPECT_TRUE(s_fonts->Provides(s_fonts->FaceFor(cp, bold), cp))
                        << "U+" << std::hex << uint32_t(cp) << " in " << text;
            }
        }
    }
}

TEST_F(TextLayoutTest, NewlinesAndOverlongWords) {
    // The empty line between the two newlines counts, which makes four lines and not three.
    EXPECT_EQ(Layout("a\nb\n\nc", 0).lines.size(), 4u);
    // The word offers no place to break and is far wider than 60, so it has to be split between
    // letters.
    const TextBlock b = Layout("Supercalifragilisticexpialidocious", 60);
    ASSERT_GT(b.lines.size(), 2u);
    for (auto& line : b.lines)
        EXPECT_LE(line.width, 61) << LineText(line);
}

TEST_F(TextLayoutTest, MarkupSetsSizeAndColourPerSegment) {
    const TextBlock b = Layout("<size=40>Big</size> <color=#FFD166>gold</color>", 0);
    ASSERT_EQ(b.lines.size(), 1u);
    const auto& segs = b.lines[0].segments;
    // The space between the tags may form a segment of its own, so only the first and last
    // segments are checked by content.
    ASSERT_GE(segs.size(), 2u);
    EXPECT_EQ(segs.front().pixelSize, 40);
    EXPECT_EQ(segs.front().text, "Big");
    EXPECT_EQ(segs.back().text, "gold");
    EXPECT_EQ(segs.back().color, Color::Hex(0xFFD166));
    EXPECT_GT(b.height, Layout("small", 0).height);
    // Plain text keeps the tags as written.
    EXPECT_EQ(LineText(Layout("<b>x</b>", 0, 20, false).lines[0]), "<b>x</b>");
}

TEST_F(TextLayoutTest, MeasurerReportsTheDrawnSizeInWorldUnits) {
    // 540 / 640 is 0.84375 pixels to a unit, so a layout 135 pixels wide should measure 160 units.
    auto ppu = std::make_shared<float>(540.0f / 640.0f);
    SdlTextMeasurer measurer(s_fonts, ppu);
    TextStyle s;
    s.fontSize = 32;
    s.pixelsPerUnit = *ppu;
    s.wrapWidth = 200;
    const std::string text = "Lustre Blocks 블록 ブロック";
    const TextBlock b = LayoutText(*s_fonts, text, s);
    const Vec2 size = measurer.Measure(text, 32, false, true, 200);
    EXPECT_FLOAT_EQ(size.x, float(b.width) / *ppu);
    EXPECT_FLOAT_EQ(size.y, float(b.height) / *ppu);
    // A rectangle as wide as the measured text holds it on one line.
    const Vec2 one = measurer.Measure("Best 12,480", 32, true, true, 0);
    s.bold = true;
    // Feeds the measured width back as the limit. It has been divided by the scale, so a layout
    // that allowed nothing for rounding could push the last word onto a second line.
    s.wrapWidth = one.x;
    EXPECT_EQ(LayoutText(*s_fonts, "Best 12,480", s).lines.size(), 1u);
}

}  // namespace
}  // namespace lb::sdl
