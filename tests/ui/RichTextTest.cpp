// Rich-text markup: runs of size and colour, nesting, tags that stay as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace lb {
namespace {

struct Expected {
    std::string text;
    float size;
    Color color;
};

void ExpectRuns(const std::string& markup, const std::vector<Expected>& want) {
    const std::vector<TextRun> got = ParseRichText(markup, 20, Color::White());
    ASSERT_EQ(got.size(), want.size()) << markup;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].text) << markup << " run " << i;
        EXPECT_EQ(got[i].size, want[i].size) << markup << " run " << i;
        EXPECT_EQ(got[i].color, want[i].color) << markup << " run " << i;
    }
}

TEST(RichTextTest, SplitsIntoStyledRuns) {
    const Color red = Color::Hex(0xFF0000);
    const Color w = Color::White();
    ExpectRuns("plain", {{"plain", 20, w}});
    ExpectRuns("Loading <size=30>50</size>%", {{"Loading ", 20, w}, {"50", 30, w}, {"%", 20, w}});
    ExpectRuns("<color=#FF0000>a<size=10>b</size></color>c",
               {{"a", 20, red}, {"b", 10, red}, {"c", 20, w}});
    ExpectRuns("<color=red>x</color>", {{"x", 20, red}});
    // Colour names in any case, quoted or not.
    ExpectRuns("<color=RED>x</color><color='ORANGE'>y</color>",
               {{"x", 20, red}, {"y", 20, Color::Hex(0xFFA500)}});
    ExpectRuns("<color=#FF000080>x</color>", {{"x", 20, red.WithAlpha(128 / 255.0f)}});
    // Equal styles merge; an unclosed tag styles the rest.
    ExpectRuns("a<size=20>b</size>c", {{"abc", 20, w}});
    ExpectRuns("<size=12>tail", {{"tail", 12, w}});
    // Tags that do not parse, and unmatched closers, stay in the text.
    ExpectRuns("<size=x>a</size> <b> 1<2", {{"<size=x>a</size> <b> 1<2", 20, w}});
    ExpectRuns("<color=nope>\xED\x95\x9C", {{"<color=nope>\xED\x95\x9C", 20, w}});
}

TEST(RichTextTest, StripKeepsOnlyTheText) {
    EXPECT_EQ(StripRichText("<size=40>Best</size> <color=#fff>99</color>"), "Best 99");
    EXPECT_EQ(ParseColor("#0f0"), Color(0, 1, 0, 1));
    EXPECT_FALSE(ParseColor("#12345").has_value());
}

}  // namespace
}  // namespace lb
