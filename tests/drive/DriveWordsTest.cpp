// Splitting drive command lines and reading their numbers strictly.
#include <gtest/gtest.h>

#include "apps/game/drive/DriveWords.h"

namespace lb::drive {
namespace {

// Blanks at both ends vanish, spaces and tabs alike. The rest is the line after its first word
// with the outer blanks trimmed, so a name with a space, such as Button Play, stays in one piece.
TEST(DriveWords, SplitsAtBlanksAndKeepsTheRestForNames) {
    const DriveWords w = SplitWords("  click \t Button Play  ");
    ASSERT_EQ(3u, w.words.size());
    EXPECT_EQ("click", w.words[0]);
    EXPECT_EQ("Button", w.words[1]);
    EXPECT_EQ("Play", w.words[2]);
    EXPECT_EQ("Button Play", w.rest);
    EXPECT_TRUE(SplitWords(" \t ").words.empty());
    EXPECT_EQ("", SplitWords("state").rest);
}

TEST(DriveWords, NumbersAreReadWholeAndFinite) {
    struct Case {
        const char* text;
        std::optional<double> number;
        std::optional<int> integer;
    };
    // The two columns differ where the text is a number but no int: 2.5 has a fraction, 1e2 is
    // refused for its exponent though it equals 100, and 99999999999 is past a 32-bit int.
    const Case cases[] = {
        {"0", 0.0, 0},
        {"-3", -3.0, -3},
        {"2.5", 2.5, std::nullopt},
        {"1e2", 100.0, std::nullopt},
        {"+1", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"1x", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"-infinity", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
        {"99999999999", 99999999999.0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.number, ParseNumber(c.text)) << "\"" << c.text << "\"";
        EXPECT_EQ(c.integer, ParseInt(c.text)) << "\"" << c.text << "\"";
    }
}

}  // namespace
}  // namespace lb::drive
